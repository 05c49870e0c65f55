// What the frame's collaborators ask of the window around them: each is given only its own
// small Host interface, which the frame answers from the panes and the tree it owns.
#include "mainwindow/win/MainFrame.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/Settings.h"
#include "mainwindow/EntryAddress.h"

void CMainFrame::SubscribeFeed(const std::string& address) {
    if (CTreeEntry* column = m_tree->AddRssColumn(address, address))
        BroadcastHint(HINT_RSS_ADDED, column);
}

CBrowserHost& CMainFrame::FeedsBrowser() {
    if (m_panes.Layout().IsThreePanel())
        return m_preview;
    return m_newspaper;
}

CBrowserHost& CMainFrame::NewspaperBrowser() {
    return m_newspaper;
}

void CMainFrame::ShowViewTab(CBrowserTabView* tab) {
    const bool browsing = tab != nullptr;
    // The address box names what the tab shows: the page, or for "Feeds" the selected entry's.
    m_addressBox.SetAddressText(browsing ? tab->GetLocation() : EntryPageAddress(m_selected));
    if (m_panes.Layout().IsBrowserTabCurrent() == browsing)
        return;
    m_panes.Layout().SetBrowserTabCurrent(browsing);
    m_panes.ApplyLayout();
}

void CMainFrame::ShowInfoText(const std::string& text) {
    m_status.SetPaneText(ID_PANE_INFO, text);
}

CTreeEntry* CMainFrame::SelectedFeedsEntry() const {
    // Only the feeds tree's selection: the memories and the filters keep their items' states.
    if (GetCurrentViewPane() != &m_feedsView || !m_selected || !IsEntryInTree(m_selected))
        return nullptr;
    return m_selected;
}

void CMainFrame::ShowSelectedEntry(CTreeEntry* entry) {
    m_selected = entry;
    ShowEntryItems(entry);
}

void CMainFrame::ShowSelectedEntryAgain(CTreeEntry* entry) {
    if (GetCurrentViewPane() == &m_feedsView || !entry || !IsEntryInTree(entry))
        return;
    ShowSelectedEntry(entry);
}

void CMainFrame::ShowInPlaceOfSelected(CTreeEntry* entry) {
    if (!entry || !IsEntryInTree(entry))
        return;
    // The tree item kept its place (items are found by id); the panes follow it again.
    m_feedsTree.SelectEntry(entry);
    if (m_selected != entry)
        ShowSelectedEntry(entry);
}

HWND CMainFrame::FrameWindow() const {
    return m_hWnd;
}

std::string CMainFrame::SettingsFilePath() const {
    return DataFilePath("settings.xml");
}

std::string CMainFrame::TreeSettings() {
    // The order of the entries, the memories' root title and the encoding every title is
    // converted from; the rest is drawn on demand.
    return std::to_string(g_Settings.sortColumns) + '\n' + g_Settings.lang + '\n' +
           std::to_string(g_Settings.encoding);
}

void CMainFrame::ShowSettingsChange() {
    // The new-items window hears the silence choice at once, not only at the next start.
    m_newItems.ApplySilence();
    // Colours, fonts and descriptions may have changed: every view draws again, and what it
    // shows is built again only when a setting it is built from changed (a list or a tree of
    // thousands of entries takes a noticeable time to fill under Wine).
    if (!m_panes.Layout().IsThreePanel())
        m_panes.ShowInNewspaper();
    if (m_itemList.m_hWnd)
        m_itemList.ApplySettings();
    // The encoding and the style of the page may have changed too.
    if (m_panes.Layout().IsThreePanel())
        m_preview.Render();
    const bool refill = TreeSettings() != m_treeSettingsShown;
    m_treeSettingsShown = TreeSettings();
    m_feedsTree.ApplyFont();
    if (refill)
        m_feedsTree.Refill();
    else if (m_feedsTree.m_hWnd)
        ::RedrawWindow(m_feedsTree.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    m_leftPane.UnreadTreeView().ApplyFont();
    m_leftPane.RebuildShown();
    m_memoriesTree.ApplyFont();
    if (refill)
        m_memoriesTree.Fill();
}

CColumnGroup& CMainFrame::InsertionParent() {
    if (m_selected && m_selected->GetType() == ENTRY_GROUP && IsEntryInTree(m_selected))
        return *static_cast<CColumnGroup*>(m_selected);
    return GetRoot();
}

bool CMainFrame::AskDelete(int textId) {
    return m_feedCommands.AskDelete(textId);
}

std::vector<CTreeEntry*> CMainFrame::SelectedColumns() const {
    return m_feedCommands.SelectedColumns();
}

void CMainFrame::CheckBlogger(bool shown) {
    UISetCheck(ID_TOOLS_BLOGGER, shown);
}

void CMainFrame::PrepareTrayMenu(HMENU popup) {
    UIAddMenu(popup); // dropped from the targets once the menu is destroyed
    OnIdle();
}

CTreeEntry* CMainFrame::OpenColumnFile(const std::string& path) {
    return m_exchange.OpenColumnFile(path);
}
