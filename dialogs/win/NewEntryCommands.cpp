/*
 * Runs the new-feed and new-group dialogs and adds their result to the column tree.
 */
#include "dialogs/win/NewEntryCommands.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "dialogs/win/NameDialog.h"
#include "dialogs/win/NewRssFeedDialog.h"
#include "dialogs/win/NewWebFeedDialog.h"

CTreeEntry* RunNewRssFeedCommand(CColumnTree& tree, HWND owner, bool& configure) {
    CNewRssFeedDialog dialog;
    // Cleared first so a cancelled dialog or a refused entry reports no configuring.
    configure = false;
    if (dialog.DoModal(owner) != IDOK)
        return nullptr;
    CTreeEntry* entry = tree.AddRssColumn(dialog.m_name, dialog.m_url);
    // The tree hands back a CTreeEntry, so the RSS title choice is set only when the entry really
    // is a CRssColumn.
    if (auto* column = dynamic_cast<CRssColumn*>(entry))
        column->SetRssTitle(dialog.m_titleFromFeed);
    configure = entry && dialog.m_configure;
    return entry;
}

CTreeEntry* RunNewWebFeedCommand(CColumnTree& tree, HWND owner, bool& configure) {
    CNewWebFeedDialog dialog;
    configure = false;
    if (dialog.DoModal(owner) != IDOK)
        return nullptr;
    CTreeEntry* entry = tree.AddWebColumn(dialog.m_url);
    if (entry)
        entry->SetTitle(dialog.m_name);
    configure = entry && dialog.m_configure;
    return entry;
}

CColumnGroup* RunNewGroupCommand(CColumnTree& tree, HWND owner) {
    CNameDialog dialog;
    if (dialog.DoModal(owner) != IDOK)
        return nullptr;
    auto* group = new CColumnGroup;
    // The group gets an id not yet used in the tree before it is titled and added under the root.
    group->SetId(tree.FindFreeEntryId());
    group->SetTitle(dialog.m_name);
    tree.GetRoot().AddChild(group);
    return group;
}
