// The item commands of the three panels (the item list's selection) and Mark All Read/UnRead
// of the feeds tree's selection.
#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "foundation/DateTime.h"
#include "framework/win/Bstr.h"

// Handles item commands: marking whole columns read or unread, acting on the item list's
// selection, clearing a column, and storing items or page text in memories folders.
// MarkableColumns picks the RSS and web columns under the feeds tree's selection. MarkAllColumns
// then skips every column whose update is RUNNING, broadcasts a hint for each column it changes,
// and refills the list once at the end. MemoriesFolders builds the folder list again on each call,
// and both the menu filled by FillMemoriesMenu and the copy commands index into that list.
std::vector<CTreeEntry*> CMainFrame::MarkableColumns() const {
    std::vector<CTreeEntry*> columns;
    // Only the feeds tree's own view: a filter's results or a memories folder are not marked
    // as a whole.
    if (GetCurrentViewPane() != &m_feedsView || !m_selected)
        return columns;
    // A group gives all of its RSS columns first, then all of its web columns.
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
        // The cast yields null for an entry that is not a CColumn, and such an entry is skipped.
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
    // The list is refilled once after all the columns, and only when its window exists.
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

// Outside the three-panel layout these item commands do nothing.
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
    // A null selection or an entry that is not a CColumn makes the cast null, so nothing is
    // cleared; unlike the marking commands, this does not check which view pane is current.
    auto* column = dynamic_cast<CColumn*>(m_selected);
    if (!column || column->GetUpdateState() == CColumn::RUNNING)
        return 0;
    column->DeleteAllItems();
    BroadcastHint(HINT_ITEMS_CLEARED, m_selected);
    if (m_itemList.m_hWnd)
        m_itemList.Refill();
    return 0;
}

std::vector<CMemoryFolder*> CMainFrame::MemoriesFolders() const {
    std::vector<CTreeEntry*> entries;
    // Only the entries of type ENTRY_MEMORY_FOLDER under m_memories are collected, and the cast
    // below keeps those that really are CMemoryFolder.
    m_memories->CollectColumnsOfType(ENTRY_MEMORY_FOLDER, entries);
    std::vector<CMemoryFolder*> folders;
    for (CTreeEntry* entry : entries)
        if (auto* folder = dynamic_cast<CMemoryFolder*>(entry))
            folders.push_back(folder);
    return folders;
}

int CMainFrame::FillMemoriesMenu(HMENU menu, UINT firstId) const {
    int added = 0;
    for (const CMemoryFolder* folder : MemoriesFolders()) {
        // Menu ids run on from firstId; with three folders and a larger cap, the ids are firstId
        // to firstId + 2 and 3 is returned.
        if (added >= kMaxMemoriesMenuEntries)
            break;
        ::AppendMenuA(menu, MF_STRING, firstId + static_cast<UINT>(added),
                      folder->GetTitle().c_str());
        ++added;
    }
    return added;
}

void CMainFrame::CopyItemToMemories(int index) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    CFeedItem* item = SelectedItem();
    CItemView* view = GetCurrentViewPane();
    // With three folders, an index of 3 or more, or a negative index, returns without copying
    // anything.
    if (!item || !view || index < 0 || index >= static_cast<int>(folders.size()))
        return;
    // The current view finds the column that owns the item; an item it cannot place is not copied.
    const CTreeEntry* column = view->FindColumnOfItem(item);
    // A web column's rows are its template's output, not items of their own.
    if (!column ||
        (column->GetType() != ENTRY_RSS_COLUMN && column->GetType() != ENTRY_PLUGIN_COLUMN &&
         column->GetType() != ENTRY_MEMORY_FOLDER))
        return;
    // A copy: keeping it marks it read, which must not touch the column's own item.
    CMemoryFolder* folder = folders[static_cast<std::size_t>(index)];
    folder->AddItem(item->Clone());
    BroadcastHint(HINT_MEMORY_ITEM_STORED, folder);
}

void CMainFrame::CopySelectionToMemories(int index) {
    const std::vector<CMemoryFolder*> folders = MemoriesFolders();
    CBrowserHost* browser = ShownBrowser();
    if (!browser || index < 0 || index >= static_cast<int>(folders.size()))
        return;
    // An empty browser selection stores nothing.
    const std::string text = browser->GetSelectedText();
    if (text.empty())
        return;
    std::string title;
    // The title stays empty when there is no document or get_title fails.
    if (ComPtr<IHTMLDocument2> document = browser->GetDocument()) {
        Bstr value;
        if (SUCCEEDED(document->get_title(value.Put())))
            title = value.ToString();
    }
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetDescription(text);
    item->SetLink(browser->GetLocation());
    // The stored item is dated when it was kept, not when the page was loaded.
    item->SetReceived(CurrentUnixTime());
    CMemoryFolder* folder = folders[static_cast<std::size_t>(index)];
    folder->AddItem(item);
    BroadcastHint(HINT_MEMORY_ITEM_STORED, folder);
}

LRESULT CMainFrame::OnItemToMemories(WORD, WORD id, HWND, bool&) {
    // For example, ID_ITEM_TO_MEMORIES_FIRST + 1 gives index 1, the second folder in
    // MemoriesFolders order.
    CopyItemToMemories(static_cast<int>(id) - ID_ITEM_TO_MEMORIES_FIRST);
    return 0;
}

LRESULT CMainFrame::OnSelectionToMemories(WORD, WORD id, HWND, bool&) {
    CopySelectionToMemories(static_cast<int>(id) - ID_SELECTION_TO_MEMORIES_FIRST);
    return 0;
}
