/*
 * Turns menu, accelerator and list-notification commands into actions on the item list's selection
 * and on the feeds tree's selected entry. The per-item commands go through ListShown, so they do
 * nothing unless the three-panel layout shows the list. The bulk commands (mark all, clear) take
 * the Host's SelectedFeedsEntry, change the columns, send one hint through the Host and then
 * refill the list so its rows show the new states. The layout, the item list and the address box
 * are shared with the frame by reference.
 */
#include "mainwindow/win/FrameItemCommands.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "mainwindow/FrameLayout.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/FrameAddressBox.h"
#include "mainwindow/win/FrameClipboard.h"

#include <algorithm>

bool CFrameItemCommands::ListShown() const {
    return m_layout.IsThreePanel() && m_itemList.IsWindow();
}

// Uses the focused row when it is among the selected ones, else the first selected row. With rows
// {3, 5, 8} and focus 5 it gives row 5; with focus 7 or -1 it gives row 3. An empty selection
// gives null even when a row has the focus.
CFeedItem* CFrameItemCommands::SelectedItem() const {
    if (!m_layout.IsThreePanel() || !m_itemList.m_hWnd)
        return nullptr;
    const std::vector<int> rows = m_itemList.GetSelectedRows();
    int row = m_itemList.GetFocusRow();
    if (rows.empty())
        return nullptr;
    if (row < 0 || std::find(rows.begin(), rows.end(), row) == rows.end())
        row = rows.front();
    return m_itemList.ItemOfRow(row);
}

// Title and link go on two lines joined by CRLF; the list's top-level window owns the clipboard
// call.
LRESULT CFrameItemCommands::OnCopyItem(WORD, WORD, HWND, bool&) {
    if (const CFeedItem* item = SelectedItem())
        CFrameClipboard::CopyTextToClipboard(::GetAncestor(m_itemList.m_hWnd, GA_ROOT),
                                             item->GetTitle() + "\r\n" + item->GetLink());
    return 0;
}

LRESULT CFrameItemCommands::OnItemActivated(int, NMHDR* header, bool& handled) {
    // Cleared in every case, so the notification is also left to the other handlers of the chained
    // maps.
    handled = false;
    // The sender is checked before the header is read as an NMITEMLIST, so double clicks in other
    // lists are passed over.
    if (!header || header->hwndFrom != m_itemList.m_hWnd)
        return 0;
    const auto* info = reinterpret_cast<const NMITEMLIST*>(header);
    const CFeedItem* item = m_itemList.ItemOfRow(info->row);
    // An item with no link opens nothing.
    if (item && !item->GetLink().empty())
        m_addressBox.OpenAddress(item->GetLink());
    return 0;
}

LRESULT CFrameItemCommands::OnMarkItemRead(WORD, WORD, HWND, bool&) {
    if (ListShown())
        m_itemList.MarkSelectedRead();
    return 0;
}

LRESULT CFrameItemCommands::OnMarkItemUnread(WORD, WORD, HWND, bool&) {
    if (ListShown())
        m_itemList.MarkSelectedUnread();
    return 0;
}

LRESULT CFrameItemCommands::OnToggleItemPersistent(WORD, WORD, HWND, bool&) {
    if (ListShown())
        m_itemList.TogglePersistent();
    return 0;
}

LRESULT CFrameItemCommands::OnDeleteItem(WORD, WORD, HWND, bool&) {
    if (ListShown())
        m_itemList.DeleteSelected();
    return 0;
}

LRESULT CFrameItemCommands::OnSaveContents(WORD, WORD, HWND, bool&) {
    // The toolbar's "Save contens as html file" is accepted and does nothing.
    return 0;
}

LRESULT CFrameItemCommands::OnMarkAllRead(WORD, WORD, HWND, bool&) {
    MarkAllItems(false);
    return 0;
}

LRESULT CFrameItemCommands::OnMarkAllUnread(WORD, WORD, HWND, bool&) {
    MarkAllItems(true);
    return 0;
}

// A group stands for all the columns CollectColumns gathers below it. Only RSS and web columns are
// marked; other entries are skipped. A group with two RSS columns and a memories folder marks the
// two and sends a single hint naming both.
void CFrameItemCommands::MarkAllItems(bool unread) {
    // Only the feeds tree's selection: the memories and the filters keep their items' states.
    CTreeEntry* selected = m_host.SelectedFeedsEntry();
    if (!selected)
        return;
    std::vector<CTreeEntry*> entries;
    if (selected->GetType() == ENTRY_GROUP)
        static_cast<CColumnGroup*>(selected)->CollectColumns(entries);
    else
        entries.push_back(selected);
    std::vector<CTreeEntry*> marked;
    for (CTreeEntry* entry : entries) {
        const int type = entry->GetType();
        if (type != ENTRY_RSS_COLUMN && type != ENTRY_WEB_COLUMN)
            continue;
        auto* column = static_cast<CColumn*>(entry);
        if (unread)
            column->MarkAllUnread();
        else
            column->MarkAllRead();
        marked.push_back(entry);
    }
    // The hint goes out only when something was marked, but the list is refilled in any case while
    // its window exists.
    if (!marked.empty())
        m_host.BroadcastHints(unread ? HINT_ALL_UNREAD : HINT_ALL_READ, marked);
    if (m_itemList.IsWindow())
        m_itemList.Refill();
}

LRESULT CFrameItemCommands::OnClearAllItems(WORD, WORD, HWND, bool&) {
    // The selected feed of the feeds tree; a feed being updated keeps its items (its worker
    // is writing them).
    CTreeEntry* selected = m_host.SelectedFeedsEntry();
    // A group is refused here, unlike in MarkAllItems, so clearing works on one feed at a time.
    if (!selected || selected->GetType() == ENTRY_GROUP || selected->IsUpdating())
        return 0;
    selected->DeleteAllItems();
    m_host.BroadcastHint(HINT_ITEMS_CLEARED, selected);
    if (m_itemList.IsWindow())
        m_itemList.Refill();
    return 0;
}
