// The layouts (newspaper, three panels), the split of the item list and the preview, and the
// view toggles: CFrameLayout (mainwindow/FrameLayout.h) decides, this file applies it to the
// panes.
#include "mainwindow/win/MainFrame.h"

#include "columns/Settings.h"
#include "columns/TreeEntry.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/MenuHelp.h"

#include <commctrl.h>

// Applies the panes that CFrameLayout chooses to the splitters and the "Feeds" tab. The outgoing
// view is hidden before the tab gets the new one, and the focus is checked last, once every
// collapse is done.
void CMainFrame::ApplyLayout() {
    const CFrameLayout::Panes panes = m_layout.GetPanes();
    // A vertical layout puts the item list and the preview side by side; otherwise they are
    // stacked.
    m_rightSplitter.SetOrientation(m_layout.IsVertical() ? SplitOrientation::LeftRight
                                                         : SplitOrientation::TopBottom);
    // The layout's view is the "Feeds" tab's: the main splitter always holds the left panes
    // and the view tabs.
    const HWND newspaper = m_newspaper.GetHostWindow();
    // Exactly one of the two is shown: the newspaper host in the newspaper layout, or the right
    // splitter (item list and preview) in three panels.
    const HWND shown = panes.newspaper ? newspaper : m_rightSplitter.m_hWnd;
    const HWND hidden = panes.newspaper ? m_rightSplitter.m_hWnd : newspaper;
    if (hidden)
        ::ShowWindow(hidden, SW_HIDE);
    // The view tabs may not exist yet while the frame is being built, so the view is handed over
    // only once they do.
    if (m_viewTabs.m_hWnd && shown)
        SetFeedsTabView(shown);
    // kBothPanes shows both panes; an index keeps only that pane. Without the item list only pane
    // 1 stays; without memories only pane 0 stays; without the tree only pane 1 stays.
    m_rightSplitter.SetSinglePane(panes.itemList ? CSplitterWindow::kBothPanes : 1);
    m_leftSplitter.SetSinglePane(panes.memories ? CSplitterWindow::kBothPanes : 0);
    m_mainSplitter.SetSinglePane(panes.tree ? CSplitterWindow::kBothPanes : 1);
    // The pane that was collapsed or hidden must not keep the focus.
    const HWND focus = ::GetFocus();
    // Only a hidden focus inside the frame is moved, and the feeds tree takes it.
    if (focus && !::IsWindowVisible(focus) && ::IsChild(m_hWnd, focus))
        m_feedsTree.SetFocus();
}

// The current items position is passed so that the layout can remember it for the outgoing mode;
// false means nothing changed and nothing is re-applied.
void CMainFrame::SetLayout(int mode) {
    const int itemsNow = m_rightSplitter.GetSplitterPos();
    if (!m_layout.SetLayout(mode, itemsNow))
        return;
    ShowLayoutChange();
}

void CMainFrame::ShowLayoutChange() {
    // The outgoing view's mark-as-read timer must not mark what is no longer shown.
    if (m_layout.IsThreePanel())
        m_newspaper.StopMarkReadTimer();
    ApplyLayout();
    if (m_layout.IsThreePanel()) {
        // While the preview is maximized its split is kept; otherwise the item list gets back its
        // remembered size.
        if (!m_layout.IsPreviewMaximized())
            m_rightSplitter.SetSplitterPos(m_layout.ItemsPosToRestore());
        if (m_itemList.m_hWnd)
            m_itemList.Refill();
    } else {
        ShowInNewspaper();
    }
}

// Rebuild runs first so that GetShownColumns reflects the current entry; with no view the
// newspaper gets an empty column list and only m_selected.
void CMainFrame::ShowInNewspaper() {
    CItemView* view = GetCurrentViewPane();
    if (view)
        view->Rebuild();
    std::vector<CTreeEntry*> columns;
    if (view)
        columns = view->GetShownColumns();
    m_newspaper.SetShown(columns, m_selected);
    m_newspaper.Render();
    // The timer is started after Render and stopped again by ShowLayoutChange when three panels
    // take over.
    m_newspaper.StartMarkReadTimer();
}

void CMainFrame::SetSplit(bool vertical) {
    // Re-applied only when the split really changed.
    if (m_layout.SetVertical(vertical))
        ApplyLayout();
}

void CMainFrame::ToggleTreeWhileBrowsing() {
    m_layout.ToggleHideTreeWhileBrowsing();
    ApplyLayout();
}

void CMainFrame::ToggleMemoriesPane() {
    // The memories position is only real while that pane is shown.
    if (g_Settings.memoriesVisible)
        g_Settings.memoriesPosition = m_leftSplitter.GetSplitterPos();
    m_layout.ToggleMemories();
    ApplyLayout();
    // Restored after ApplyLayout has shown the pane again; a zero or negative stored position is
    // not applied.
    if (g_Settings.memoriesVisible && g_Settings.memoriesPosition > 0)
        m_leftSplitter.SetSplitterPos(g_Settings.memoriesPosition);
}

void CMainFrame::ToggleDescriptions() {
    m_layout.ToggleDescriptions();
    // Descriptions show only in the item list, so only the three-panel layout needs a refill.
    if (m_layout.IsThreePanel() && m_itemList.m_hWnd)
        m_itemList.Refill();
}

void CMainFrame::ToggleMaximizePreview() {
    // The current positions are passed so that maximizing can save them; false means no change.
    if (!m_layout.ToggleMaximizePreview(m_mainSplitter.GetSplitterPos(),
                                        m_rightSplitter.GetSplitterPos()))
        return;
    ApplyLayout();
    // Leaving the maximized preview restores the saved positions. The items position is restored
    // only in three panels, where the right splitter holds the list.
    if (!m_layout.IsPreviewMaximized()) {
        if (m_layout.SavedTreePos() > 0)
            m_mainSplitter.SetSplitterPos(m_layout.SavedTreePos());
        if (m_layout.IsThreePanel() && m_layout.SavedItemsPos() > 0)
            m_rightSplitter.SetSplitterPos(m_layout.SavedItemsPos());
    }
}

void CMainFrame::ToggleToolbar() {
    g_Settings.viewToolbar = !g_Settings.viewToolbar;
    ShowReBarBand(m_toolbar, g_Settings.viewToolbar);
    // UpdateLayout re-sizes the client area for the added or removed bar.
    UpdateLayout();
}

void CMainFrame::ToggleStatusBar() {
    g_Settings.viewStatusbar = !g_Settings.viewStatusbar;
    m_status.ShowWindow(g_Settings.viewStatusbar ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateLayout();
}

void CMainFrame::StoreLayoutPositions() {
    m_layout.StorePositions(m_mainSplitter.GetSplitterPos(), m_rightSplitter.GetSplitterPos());
    // The memories position is taken only while that pane is visible and both panes of the left
    // splitter are shown.
    if (g_Settings.memoriesVisible && m_leftSplitter.GetSinglePane() == CSplitterWindow::kBothPanes)
        g_Settings.memoriesPosition = m_leftSplitter.GetSplitterPos();
}

void CMainFrame::UpdateLayoutUI() {
    // The user's choice (an entry's own view mode may show the other layout meanwhile).
    UISetCheck(ID_VIEW_THREE_PANEL, g_Settings.twoPaneMode == 1);
    // Any twoPaneMode other than 1 counts as newspaper, so exactly one of the two is checked.
    UISetCheck(ID_VIEW_NEWSPAPER, g_Settings.twoPaneMode != 1);
    UISetCheck(ID_VIEW_SPLIT_HORIZONTAL, !m_layout.IsVertical());
    UISetCheck(ID_VIEW_SPLIT_VERTICAL, m_layout.IsVertical());
    UISetCheck(ID_VIEW_MEMORIES, g_Settings.memoriesVisible);
    UISetCheck(ID_VIEW_DESCRIPTIONS, g_Settings.descShow);
    UISetCheck(ID_MAXIMIZE_PREVIEW, m_layout.IsPreviewMaximized());
    UISetCheck(ID_HIDE_TREE_WHILE_BROWSING, m_layout.HidesTreeWhileBrowsing());
    // An empty style setting counts as the default style.
    UISetCheck(ID_STYLE_DEFAULT, g_Settings.xslStyle == "default" || g_Settings.xslStyle.empty());
}

LRESULT CMainFrame::OnLayoutNewspaper(WORD, WORD, HWND, bool&) {
    SetLayout(CFrameLayout::NEWSPAPER);
    return 0;
}

LRESULT CMainFrame::OnLayoutThreePanel(WORD, WORD, HWND, bool&) {
    SetLayout(CFrameLayout::THREE_PANEL);
    return 0;
}

LRESULT CMainFrame::OnLayoutSwitch(WORD, WORD, HWND, bool&) {
    // Flips between the two layouts.
    SetLayout(m_layout.IsThreePanel() ? CFrameLayout::NEWSPAPER : CFrameLayout::THREE_PANEL);
    return 0;
}

LRESULT CMainFrame::OnSplitHorizontal(WORD, WORD, HWND, bool&) {
    SetSplit(false);
    return 0;
}

LRESULT CMainFrame::OnSplitVertical(WORD, WORD, HWND, bool&) {
    SetSplit(true);
    return 0;
}

LRESULT CMainFrame::OnToggleTreeWhileBrowsing(WORD, WORD, HWND, bool&) {
    ToggleTreeWhileBrowsing();
    return 0;
}

LRESULT CMainFrame::OnToggleMemories(WORD, WORD, HWND, bool&) {
    ToggleMemoriesPane();
    return 0;
}

LRESULT CMainFrame::OnToggleDescriptions(WORD, WORD, HWND, bool&) {
    ToggleDescriptions();
    return 0;
}

LRESULT CMainFrame::OnToggleMaximizePreview(WORD, WORD, HWND, bool&) {
    ToggleMaximizePreview();
    return 0;
}

LRESULT CMainFrame::OnMenuSelect(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Left unhandled so that default processing still runs.
    handled = false;
    if (!m_status.IsWindow())
        return 0;
    const UINT flags = HIWORD(wParam);
    // A 0xFFFF flag word with no menu handle is the system's signal that the menu closed.
    if (flags == 0xFFFF && lParam == 0) {
        // The menu closed: the panes come back.
        m_status.SendMessage(SB_SIMPLE, FALSE, 0);
        return 0;
    }
    std::string text;
    // Popups and separators get an empty line, which still switches the bar to simple mode and
    // blanks it.
    if (!(flags & (MF_POPUP | MF_SEPARATOR)))
        text = MenuHelpLine(LoadUiString(MenuHelpStringId(LOWORD(wParam))));
    m_status.SendMessage(SB_SIMPLE, TRUE, 0);
    m_status.SendMessage(SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
}
