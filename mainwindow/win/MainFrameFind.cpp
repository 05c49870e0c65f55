// Searches over every column: the nine view filters and Find Items, shown in the item list;
// and the XSL styles of the preview.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/MemoryFolder.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/win/FindItemsDialog.h"
#include "foundation/Environment.h"
#include "foundation/FileFinder.h"

// Runs the frame's item searches and picks the XSL style of the preview. A search fills
// m_filterView either from a stored view filter or from the Find Items pattern. ShowFilterView
// then switches to the three-panel layout, sets the list title and the status pane, and refills
// the item list. Style names come from the XSL files in the program's Style folder; choosing one
// stores it in g_Settings.xslStyle and renders the preview again.
std::vector<CTreeEntry*> CMainFrame::AllColumns() const {
    std::vector<CTreeEntry*> columns;
    m_tree->GetRoot().CollectColumns(columns);
    return columns;
}

std::vector<CTreeEntry*> CMainFrame::SearchedEntries() const {
    // Memories folders are appended after all the columns, so the columns come first and then each
    // folder in the order MemoriesFolders returns them.
    std::vector<CTreeEntry*> entries = AllColumns();
    // Saved items are found by a search and listed among the latest as well.
    for (CMemoryFolder* folder : MemoriesFolders())
        entries.push_back(folder);
    return entries;
}

void CMainFrame::ApplyViewFilter(int index) {
    ViewFilterSpec spec;
    // An index the stored filters do not hold leaves the current view as it is.
    if (!m_viewFilters.Get(index, spec))
        return;
    // A filter either tests each item with its predicate or, when it has none, shows its
    // latestCount newest unread items.
    if (spec.predicate)
        m_filterView.ShowMatching(*spec.predicate);
    else
        m_filterView.ShowLatestUnread(spec.latestCount);
    ShowFilterView(LoadUiString(spec.titleTextId));
}

void CMainFrame::ShowFilterView(const std::string& title) {
    SetLayout(CFrameLayout::THREE_PANEL);
    m_itemListTitle = title;
    m_status.SetPaneText(ID_PANE_INFO, title);
    SetCurrentViewPane(&m_filterView);
    if (m_itemList.m_hWnd)
        m_itemList.Refill();
    // The results are shown under "Feeds": a browser tab in front would hide them.
    if (CurrentBrowserTab())
        SelectViewTab(0);
}

void CMainFrame::FindItems() {
    CFindItemsDialog dialog;
    dialog.m_text = m_findItems.GetPattern();
    dialog.m_unreadOnly = m_findItems.GetUnreadOnly();
    dialog.m_matchCase = m_findItems.GetMatchCase();
    dialog.m_wholeWord = m_findItems.GetWholeWord();
    // Cancelling or leaving the pattern empty keeps the previously stored pattern and options
    // unchanged.
    if (dialog.DoModal(m_hWnd) != IDOK || dialog.m_text.empty())
        return;
    m_findItems.SetPattern(dialog.m_text);
    m_findItems.SetOptions(dialog.m_unreadOnly, dialog.m_matchCase, dialog.m_wholeWord);
    m_filterView.ShowTextMatches(m_findItems);
    // The title is the result text, then the pattern, then the number of shown items in brackets;
    // for the pattern rss with 12 matches it ends in rss(12).
    ShowFilterView(LoadUiString(IDS_FIND_ITEMS_RESULT) + dialog.m_text + "(" +
                   std::to_string(m_filterView.GetShownItems().size()) + ")");
}

std::vector<std::string> CMainFrame::ListStyles() {
    std::vector<std::string> names;
    CFileFinder finder(GetModuleFolder() + "Style\\*.xsl");
    // The size test runs before FindNext, so no further file is looked up once kMaxStyleEntries
    // names have been gathered.
    while (static_cast<int>(names.size()) < kMaxStyleEntries && finder.FindNext()) {
        if (finder.IsFolder())
            continue;
        std::string name = finder.GetFileName();
        // Only the text from the last dot onwards is cut, so blue.xsl gives blue and a.b.xsl gives
        // a.b; a name with no dot is kept whole.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
        names.push_back(name);
    }
    return names;
}

void CMainFrame::SelectStyle(int index) {
    // A negative index stands for the default entry.
    if (index < 0) {
        g_Settings.xslStyle = "default";
    } else {
        // The entries of the styles menu as it was last filled.
        if (index >= static_cast<int>(m_styleNames.size()))
            return;
        g_Settings.xslStyle = m_styleNames[static_cast<std::size_t>(index)];
    }
    m_preview.Render();
}

LRESULT CMainFrame::OnViewFilter(WORD, WORD id, HWND, bool&) {
    ApplyViewFilter(ViewFilterIndexOfCommand(id));
    return 0;
}

LRESULT CMainFrame::OnFindItems(WORD, WORD, HWND, bool&) {
    FindItems();
    return 0;
}

LRESULT CMainFrame::OnStyleDefault(WORD, WORD, HWND, bool&) {
    SelectStyle(-1);
    return 0;
}

LRESULT CMainFrame::OnStyle(WORD, WORD id, HWND, bool&) {
    // For example, the command ID_STYLE_FIRST + 2 selects m_styleNames[2].
    SelectStyle(static_cast<int>(id) - ID_STYLE_FIRST);
    return 0;
}
