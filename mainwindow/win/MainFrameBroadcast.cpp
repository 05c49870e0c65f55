#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/EntryWatcher.h"
#include "mainwindow/EntryAddress.h"

#include <algorithm>

void CMainFrame::BroadcastHint(int code, CTreeEntry* entry) {
    BroadcastHints(code, {entry});
}

void CMainFrame::BroadcastHints(int code, const std::vector<CTreeEntry*>& entries) {
    std::vector<CTreeEntry*> told;
    for (CTreeEntry* entry : entries)
        if (std::find(told.begin(), told.end(), entry) == told.end())
            told.push_back(entry);
    // A filter showing these entries' items shows the changed read state too.
    if (IsReadStateHint(code))
        for (CTreeEntry* filter : FiltersWatching(told))
            if (std::find(told.begin(), told.end(), filter) == told.end())
                told.push_back(filter);
    for (CTreeEntry* entry : told)
        if (entry)
            entry->OnHint(code);
    DispatchHints(told, code);
    for (CTreeEntry* entry : entries)
        NoteChangeToSave(code, entry);
    // Entries are leaving: a pending mark-read of the shown view stops. Changed items (hint 21,
    // which the list itself sends after a flag, a pin or a delete) leave it running: it marks
    // only the items it was started for, and only while they are still what is shown.
    if (IsRemovalHint(code))
        StopPendingMarkRead();
    if (IsReadStateHint(code)) {
        m_shell.RefreshTrayTooltip();
    } else if (code == HINT_REFILL_TREE) {
        m_feedsTree.Refill();
        m_leftPane.RebuildShown();
    } else if (code == HINT_ENTRY_ADDED_UPDATE || code == HINT_RSS_ADDED) {
        for (CTreeEntry* entry : entries)
            if (entry && entry->GetType() != ENTRY_GROUP)
                EnqueueColumn(dynamic_cast<CColumn*>(entry));
    }
}

void CMainFrame::NoteChangeToSave(int code, const CTreeEntry* entry) {
    const bool inMemories = entry && (entry == m_memories.get() || m_memories->Contains(entry));
    if (IsTreeChangeHint(code))
        m_engine.TreeChanged(::GetTickCount());
    else if (IsMemoriesChangeHint(code) || (IsItemMarksHint(code) && inMemories))
        m_engine.MemoriesChanged(::GetTickCount());
    else if (IsItemMarksHint(code))
        m_engine.MarksChanged(::GetTickCount());
}

void CMainFrame::MemoriesChanged() {
    m_engine.MemoriesChanged(::GetTickCount());
}

void CMainFrame::StopPendingMarkRead() {
    if (m_panes.Layout().IsThreePanel())
        m_itemList.StopMarkReadTimer();
    else
        m_newspaper.StopMarkReadTimer();
}

void CMainFrame::ReleaseEntry(CTreeEntry* entry) {
    if (m_selected == entry)
        m_selected = nullptr;
    // The new-items window keeps column ids, looked up in the tree each time it lays out: it
    // drops the column's line once the message in hand is done.
    m_newItems.Refresh();
    m_entriesReleased = true;
}

void CMainFrame::ShowAfterRelease() {
    if (!m_entriesReleased)
        return;
    m_entriesReleased = false;
    CFilterViewPane& filterView = m_searches.FilterView();
    if (filterView.IsActive() && GetCurrentViewPane() == &filterView)
        filterView.Rebuild();
    if (m_panes.Layout().IsThreePanel()) {
        if (m_itemList.m_hWnd)
            m_itemList.Refill();
    } else if (m_mainSplitter.m_hWnd) {
        m_panes.ShowInNewspaper();
    }
}

std::vector<CTreeEntry*>
CMainFrame::FiltersWatching(const std::vector<CTreeEntry*>& entries) const {
    std::vector<CTreeEntry*> watching;
    std::vector<CTreeEntry*> filters;
    m_tree->GetRoot().CollectColumnsOfType(ENTRY_AGGREGATE_COLUMN, filters);
    for (CTreeEntry* filter : filters) {
        auto* watcher = dynamic_cast<const CEntryWatcher*>(filter);
        if (!watcher)
            continue;
        const bool watches = std::any_of(entries.begin(), entries.end(), [&](CTreeEntry* entry) {
            return entry && entry != filter && watcher->IsWatching(entry);
        });
        if (watches)
            watching.push_back(filter);
    }
    return watching;
}

void CMainFrame::DispatchHints(const std::vector<CTreeEntry*>& entries, int code) {
    m_feedsTree.OnEntriesHint(code, entries);
    m_leftPane.OnEntriesHint(code, entries);
    for (CTreeEntry* entry : entries) {
        m_memoriesTree.OnEntryHint(code, entry);
        if (m_panes.Layout().IsThreePanel())
            m_itemList.OnEntryHint(code, entry);
        else
            m_newspaper.OnEntryHint(code, entry);
    }
}

void CMainFrame::ShowEntryItems(CTreeEntry* entry) {
    m_feedsView.SetSelectedEntry(entry);
    SetCurrentViewPane(&m_feedsView);
    m_searches.ClearItemListTitle();
    m_addressBox.SetAddressText(EntryPageAddress(entry));
    // The entry's own view mode picks the layout (the newspaper is then filled there).
    if (entry && m_mainSplitter.m_hWnd &&
        m_panes.Layout().FollowEntryViewMode(entry->GetViewMode(),
                                             m_rightSplitter.GetSplitterPos())) {
        m_panes.ShowLayoutChange();
        return;
    }
    if (m_itemList.m_hWnd)
        m_itemList.Refill();
    if (!m_panes.Layout().IsThreePanel() && m_mainSplitter.m_hWnd)
        m_panes.ShowInNewspaper();
    // A new selection's page starts at its top, not where the last one was scrolled to.
    if (m_panes.Layout().IsThreePanel())
        m_preview.ScrollToTop();
    else
        m_newspaper.ScrollToTop();
}

CTreeEntry* CMainFrame::CheckedEntry(LPARAM value) const {
    auto* entry = reinterpret_cast<CTreeEntry*>(value);
    if (!entry)
        return nullptr;
    // A sent pointer is alive for the length of the call. A posted one may name an entry that
    // was deleted after the post: it is used only when it is still in the tree.
    if (::InSendMessage())
        return entry;
    return IsEntryInTree(entry) ? entry : nullptr;
}

LRESULT CMainFrame::OnEntryChanged(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    CTreeEntry* entry = CheckedEntry(lParam);
    if (lParam && !entry)
        return 0;
    BroadcastHint(static_cast<int>(wParam), entry);
    return 0;
}

LRESULT CMainFrame::OnEntryChanged2(UINT, WPARAM wParam, LPARAM, bool&) {
    CTreeEntry* entry = CheckedEntry(static_cast<LPARAM>(wParam));
    if (wParam && !entry)
        return 0;
    BroadcastHint(HINT_ITEMS_CHANGED, entry);
    return 0;
}

LRESULT CMainFrame::OnEntryChangedById(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    int id = static_cast<int>(lParam);
    CTreeEntry* entry = id >= 0 ? FindEntryById(id) : nullptr;
    if (id >= 0 && !entry)
        return 0; // the entry went away after the hint was posted
    BroadcastHint(static_cast<int>(wParam), entry);
    return 0;
}

LRESULT CMainFrame::OnEntriesChanged(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const auto* sent = reinterpret_cast<const std::vector<CTreeEntry*>*>(lParam);
    // Sent only: the entries are alive for the length of the call.
    if (!sent)
        return 0;
    BroadcastHints(static_cast<int>(wParam), *sent);
    return 0;
}

LRESULT CMainFrame::OnQueueUpdate(UINT, WPARAM wParam, LPARAM, bool&) {
    auto* column = dynamic_cast<CColumn*>(CheckedEntry(static_cast<LPARAM>(wParam)));
    if (column && column->CanUpdate())
        EnqueueColumn(column);
    return 0;
}

LRESULT CMainFrame::OnImportFeeds(UINT, WPARAM, LPARAM, bool&) {
    m_exchange.FirstRunImport();
    return 0;
}
