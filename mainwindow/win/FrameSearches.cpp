/*
 * Runs the main window's searches. A view filter or Find Items fills the owned filter view, whose
 * entries come from SearchedEntries. ShowFilterView then switches to the three-panel layout,
 * titles the item list and refills it under the "Feeds" tab. Find Items keeps its last pattern and
 * options in m_findItems between runs.
 */
#include "mainwindow/win/FrameSearches.h"

#include "columns/ColumnGroup.h"
#include "columns/MemoryFolder.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/FindItemsDialog.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/FrameMemories.h"
#include "mainwindow/win/FramePanes.h"
#include "mainwindow/win/ItemListView.h"

std::vector<CTreeEntry*> CFrameSearches::SearchedEntries() const {
    std::vector<CTreeEntry*> entries;
    m_views.root.CollectColumns(entries);
    // Saved items are found by a search and listed among the latest as well.
    for (CMemoryFolder* folder : m_views.memories.MemoriesFolders())
        entries.push_back(folder);
    return entries;
}

void CFrameSearches::ApplyViewFilter(int index) {
    ViewFilterSpec spec;
    // An index the filters don't know leaves the current view as it is.
    if (!m_viewFilters.Get(index, spec))
        return;
    // A filter with a predicate shows every match; one without shows the latest unread items,
    // latestCount of them.
    if (spec.predicate)
        m_filterView.ShowMatching(*spec.predicate);
    else
        m_filterView.ShowLatestUnread(spec.latestCount);
    ShowFilterView(LoadUiString(spec.titleTextId));
}

void CFrameSearches::ShowFilterView(const std::string& title) {
    m_views.panes.SetLayout(CFrameLayout::THREE_PANEL);
    m_itemListTitle = title;
    m_host.ShowInfoText(title);
    // The filter view becomes current before the refill, so the list is refilled from its results.
    SetCurrentViewPane(&m_filterView);
    if (m_views.itemList.m_hWnd)
        m_views.itemList.Refill();
    // The results are shown under "Feeds": a browser tab in front would hide them.
    if (m_views.browsers.CurrentBrowserTab())
        m_views.browsers.SelectViewTab(0);
}

void CFrameSearches::FindItems() {
    CFindItemsDialog dialog;
    dialog.m_text = m_findItems.GetPattern();
    dialog.m_unreadOnly = m_findItems.GetUnreadOnly();
    dialog.m_matchCase = m_findItems.GetMatchCase();
    dialog.m_wholeWord = m_findItems.GetWholeWord();
    // Cancel or an empty pattern leaves the last search and its options untouched.
    if (dialog.DoModal(m_host.FrameWindow()) != IDOK || dialog.m_text.empty())
        return;
    m_findItems.SetPattern(dialog.m_text);
    m_findItems.SetOptions(dialog.m_unreadOnly, dialog.m_matchCase, dialog.m_wholeWord);
    m_filterView.ShowTextMatches(m_findItems);
    // E.g. the pattern "rss" with 3 shown items gives the result text followed by "rss(3)".
    ShowFilterView(LoadUiString(IDS_FIND_ITEMS_RESULT) + dialog.m_text + "(" +
                   std::to_string(m_filterView.GetShownItems().size()) + ")");
}

LRESULT CFrameSearches::OnViewFilter(WORD, WORD id, HWND, bool&) {
    ApplyViewFilter(ViewFilterIndexOfCommand(id));
    return 0;
}

LRESULT CFrameSearches::OnFindItems(WORD, WORD, HWND, bool&) {
    FindItems();
    return 0;
}
