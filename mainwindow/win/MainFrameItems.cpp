// The item commands of the three panels (the item list's selection) and Mark All Read/UnRead
// of the feeds tree's selection.
#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"

std::vector<CTreeEntry*> CMainFrame::MarkableColumns() const {
    std::vector<CTreeEntry*> columns;
    // Only the feeds tree's own view: a filter's results or a memories folder are not marked
    // as a whole.
    if (GetCurrentViewPane() != &m_feedsView || !m_selected)
        return columns;
    if (m_selected->GetType() == ENTRY_GROUP) {
        static_cast<const CColumnGroup*>(m_selected)
            ->CollectColumnsOfType(ENTRY_RSS_COLUMN, columns);
        static_cast<const CColumnGroup*>(m_selected)
            ->CollectColumnsOfType(ENTRY_WEB_COLUMN, columns);
    } else if (m_selected->GetType() == ENTRY_RSS_COLUMN ||
               m_selected->GetType() == ENTRY_WEB_COLUMN) {
        columns.push_back(m_selected);
    }
    return columns;
}

void CMainFrame::MarkAllColumns(bool unread) {
    for (CTreeEntry* entry : MarkableColumns()) {
        auto* column = dynamic_cast<CColumn*>(entry);
        // A running column's items belong to its update job until it is done.
        if (!column || column->GetUpdateState() == CColumn::RUNNING)
            continue;
        if (unread)
            column->MarkAllUnread();
        else
            column->MarkAllRead();
        BroadcastHint(unread ? HINT_ALL_UNREAD : HINT_ALL_READ, entry);
    }
    if (m_itemList.m_hWnd)
        m_itemList.Refill();
}

LRESULT CMainFrame::OnMarkAllRead(WORD, WORD, HWND, bool&) {
    MarkAllColumns(false);
    return 0;
}

LRESULT CMainFrame::OnMarkAllUnread(WORD, WORD, HWND, bool&) {
    MarkAllColumns(true);
    return 0;
}

LRESULT CMainFrame::OnMarkItemRead(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel())
        m_itemList.MarkSelectedRead();
    return 0;
}

LRESULT CMainFrame::OnMarkItemUnread(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel())
        m_itemList.MarkSelectedUnread();
    return 0;
}

LRESULT CMainFrame::OnMarkItemPersistent(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel())
        m_itemList.TogglePersistent();
    return 0;
}

LRESULT CMainFrame::OnDeleteItem(WORD, WORD, HWND, bool&) {
    if (m_layout.IsThreePanel())
        m_itemList.DeleteSelected();
    return 0;
}

LRESULT CMainFrame::OnClearAllItems(WORD, WORD, HWND, bool&) {
    auto* column = dynamic_cast<CColumn*>(m_selected);
    if (!column || column->GetUpdateState() == CColumn::RUNNING)
        return 0;
    column->DeleteAllItems();
    BroadcastHint(HINT_ITEMS_CLEARED, m_selected);
    if (m_itemList.m_hWnd)
        m_itemList.Refill();
    return 0;
}
