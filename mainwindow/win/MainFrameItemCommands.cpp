// The item list's commands from the menus and keys: read, unread, persistent and delete of the
// selected items (three-panel layout, where the list is shown), marking every item of the
// selected feed or group read or unread, and clearing the selected feed.
#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"

LRESULT CMainFrame::OnMarkItemRead(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel() && m_itemList.IsWindow())
        m_itemList.MarkSelectedRead();
    return 0;
}

LRESULT CMainFrame::OnMarkItemUnread(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel() && m_itemList.IsWindow())
        m_itemList.MarkSelectedUnread();
    return 0;
}

LRESULT CMainFrame::OnToggleItemPersistent(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel() && m_itemList.IsWindow())
        m_itemList.TogglePersistent();
    return 0;
}

LRESULT CMainFrame::OnDeleteItem(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel() && m_itemList.IsWindow())
        m_itemList.DeleteSelected();
    return 0;
}

LRESULT CMainFrame::OnSaveContents(WORD, WORD, HWND, bool&) {
    // The toolbar's "Save contens as html file" is accepted and does nothing.
    return 0;
}

LRESULT CMainFrame::OnMarkAllRead(WORD, WORD, HWND, bool&) {
    MarkAllItems(false);
    return 0;
}

LRESULT CMainFrame::OnMarkAllUnread(WORD, WORD, HWND, bool&) {
    MarkAllItems(true);
    return 0;
}

void CMainFrame::MarkAllItems(bool unread) {
    // Only the feeds tree's selection: the memories and the filters keep their items' states.
    if (GetCurrentViewPane() != &m_feedsView || !m_selected || !IsEntryInTree(m_selected))
        return;
    std::vector<CTreeEntry*> entries;
    if (m_selected->GetType() == ENTRY_GROUP)
        static_cast<CColumnGroup*>(m_selected)->CollectColumns(entries);
    else
        entries.push_back(m_selected);
    for (CTreeEntry* entry : entries) {
        const int type = entry->GetType();
        if (type != ENTRY_RSS_COLUMN && type != ENTRY_WEB_COLUMN)
            continue;
        auto* column = static_cast<CColumn*>(entry);
        if (unread)
            column->MarkAllUnread();
        else
            column->MarkAllRead();
        BroadcastHint(unread ? HINT_ALL_UNREAD : HINT_ALL_READ, entry);
    }
    if (m_itemList.IsWindow())
        m_itemList.Refill();
}

LRESULT CMainFrame::OnClearAllItems(WORD, WORD, HWND, bool&) {
    // The selected feed of the feeds tree; a feed being updated keeps its items (its worker
    // is writing them).
    if (GetCurrentViewPane() != &m_feedsView || !m_selected || !IsEntryInTree(m_selected) ||
        m_selected->GetType() == ENTRY_GROUP || m_selected->IsUpdating())
        return 0;
    m_selected->DeleteAllItems();
    BroadcastHint(HINT_ITEMS_CLEARED, m_selected);
    if (m_itemList.IsWindow())
        m_itemList.Refill();
    return 0;
}
