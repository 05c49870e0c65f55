/*
 * Adds script columns and plug-in feeds chosen from the dynamic menus, and runs script columns
 * from the newspaper's form. Each new column gets a free entry id from the tree before Host's
 * insertion parent takes it. A new script column then posts a hint to the frame; a new plug-in
 * feed is broadcast instead. The script list is loaded only on the first menu fill.
 */
#include "mainwindow/win/FrameServices.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/ScriptColumn.h"
#include "dialogs/win/HostPluginOptions.h"
#include "dialogs/win/PluginColumnPropertySheet.h"
#include "foundation/Environment.h"
#include "mainwindow/win/PostedEntryHint.h"

void CFrameServices::FillServicesMenu(HMENU menu) {
    // Listed once, when the frame's menu is first built; later menus reuse the list.
    if (!m_scriptsListed) {
        m_scripts.Load(GetModuleFolder());
        m_scriptsListed = true;
    }
    ::FillServicesMenu(menu, m_scripts);
}

void CFrameServices::NewScriptColumn(int index) {
    std::unique_ptr<CScriptColumn> column = m_scripts.MakeColumn(index);
    // No column for this index: nothing is added.
    if (!column)
        return;
    column->SetId(m_tree.FindFreeEntryId());
    // From here the unique_ptr owns nothing; the raw pointer goes to AddChild and the hint.
    CScriptColumn* added = column.release();
    m_host.InsertionParent().AddChild(added);
    PostEntryHint(m_host.FrameWindow(), HINT_SCRIPT_ADDED, *added);
}

void CFrameServices::NewPluginFeed(int index) {
    PluginRef plugin = g_PluginHost.GetAt(index);
    if (!plugin)
        return;
    auto column = std::make_unique<CPluginColumn>();
    column->SetPluginName(plugin->GetName());
    CHostPluginOptions options(plugin);
    CPluginColumnPropertySheet sheet(*column, &options);
    // Any result but 1 leaves, and the unique_ptr deletes the column that was never added.
    if (sheet.DoModal(m_host.FrameWindow()) != 1)
        return;
    sheet.Values().ApplyTo(*column);
    column->SetId(m_tree.FindFreeEntryId());
    CPluginColumn* added = column.release();
    m_host.InsertionParent().AddChild(added);
    m_host.BroadcastHint(HINT_PLUGIN_ADDED, added);
}

LRESULT CFrameServices::OnNewScriptColumn(WORD, WORD id, HWND, bool&) {
    // E.g. ID_SERVICE_FIRST + 2 gives index 2, the third script.
    NewScriptColumn(id - ID_SERVICE_FIRST);
    return 0;
}

void CFrameServices::RunScriptColumn(CTreeEntry* entry) {
    auto* script = dynamic_cast<CScriptColumn*>(entry);
    // A null entry, or one that is not a script column, does nothing.
    if (!script)
        return;
    // A query some of whose fields are still empty would only ask the site for its form: the
    // site's own page shows that form better.
    for (const CScriptParameter& parameter : script->GetParameters()) {
        if (parameter.value.empty()) {
            m_host.OpenEntryPage(script);
            return;
        }
    }
    // Reached only when every parameter has a value, or when there are none.
    m_host.EnqueueColumn(script);
}

LRESULT CFrameServices::OnRunScriptColumn(UINT, WPARAM, LPARAM, bool&) {
    RunScriptColumn(m_host.SelectedEntry());
    return 0;
}

LRESULT CFrameServices::OnNewPluginFeed(WORD, WORD id, HWND, bool&) {
    NewPluginFeed(id - CPluginHost::kFirstMenuCommand);
    return 0;
}
