// The dynamic "new" commands: a script column from the "Services" menu's scripts (40800 and
// up) and a plug-in feed from the "Plugins" menu (50100 and up, the plug-in's position).
#include "columns/ColumnTree.h"
#include "columns/PluginColumn.h"
#include "columns/PluginHost.h"
#include "columns/ScriptColumn.h"
#include "dialogs/win/HostPluginOptions.h"
#include "dialogs/win/PluginColumnPropertySheet.h"
#include "foundation/Environment.h"
#include "mainwindow/win/MainFrame.h"

void CMainFrame::FillServicesMenu(HMENU menu) {
    // Listed once, when the frame's menu is first built; later menus reuse the list.
    if (!m_scriptsListed) {
        m_scripts.Load(GetModuleFolder());
        m_scriptsListed = true;
    }
    ::FillServicesMenu(menu, m_scripts);
}

void CMainFrame::NewScriptColumn(int index) {
    std::unique_ptr<CScriptColumn> column = m_scripts.MakeColumn(index);
    if (!column)
        return;
    column->SetId(m_tree->FindFreeEntryId());
    CScriptColumn* added = column.release();
    InsertionParent().AddChild(added);
    PostMessage(UWM_ENTRYCHANGED, HINT_SCRIPT_ADDED, reinterpret_cast<LPARAM>(added));
}

void CMainFrame::NewPluginFeed(int index) {
    PluginRef plugin = g_PluginHost.GetAt(index);
    if (!plugin)
        return;
    auto column = std::make_unique<CPluginColumn>();
    column->SetPluginName(plugin->GetName());
    CHostPluginOptions options(plugin);
    CPluginColumnPropertySheet sheet(*column, &options);
    if (sheet.DoModal(m_hWnd) != 1)
        return;
    sheet.Values().ApplyTo(*column);
    column->SetId(m_tree->FindFreeEntryId());
    CPluginColumn* added = column.release();
    InsertionParent().AddChild(added);
    BroadcastHint(HINT_PLUGIN_ADDED, added);
}

LRESULT CMainFrame::OnNewScriptColumn(WORD, WORD id, HWND, bool&) {
    NewScriptColumn(id - ID_SERVICE_FIRST);
    return 0;
}

void CMainFrame::RunScriptColumn(CTreeEntry* entry) {
    auto* script = dynamic_cast<CScriptColumn*>(entry);
    if (!script)
        return;
    // A query some of whose fields are still empty would only ask the site for its form: the
    // site's own page shows that form better.
    for (const CScriptParameter& parameter : script->GetParameters()) {
        if (parameter.value.empty()) {
            OpenEntryPage(script);
            return;
        }
    }
    EnqueueColumn(script);
}

LRESULT CMainFrame::OnRunScriptColumn(UINT, WPARAM, LPARAM, bool&) {
    RunScriptColumn(m_selected);
    return 0;
}

LRESULT CMainFrame::OnNewPluginFeed(WORD, WORD id, HWND, bool&) {
    NewPluginFeed(id - CPluginHost::kFirstMenuCommand);
    return 0;
}
