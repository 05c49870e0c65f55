/*
 * Applies the frame's pane layout, kept by a CFrameLayout over the global settings, to the
 * splitter windows and the view tabs. Commands change the layout object first and then call
 * ApplyLayout, which makes the newspaper or the right splitter the Feeds tab's view and collapses
 * splitter panes to match. Switching layout also stops the outgoing view's mark-read timer and
 * refills or renders the incoming view. Splitter positions are read into the layout before a
 * change and set back afterwards, but only when the saved values are positive. UpdateLayoutUI
 * mirrors the settings into menu check marks.
 */
#include "mainwindow/win/FramePanes.h"

#include "columns/Settings.h"
#include "columns/TreeEntry.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FeedTreeView.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/ItemListView.h"
#include "mainwindow/win/NewspaperView.h"

CFramePanes::CFramePanes(Host& host, const Windows& windows, CUpdateUI& ui)
    : m_host(host), m_windows(windows), m_ui(ui), m_layout(g_Settings) {}

void CFramePanes::ApplyLayout() {
    const CFrameLayout::Panes panes = m_layout.GetPanes();
    // Vertical puts the item list and the preview side by side; otherwise they are stacked.
    m_windows.right.SetOrientation(m_layout.IsVertical() ? SplitOrientation::LeftRight
                                                         : SplitOrientation::TopBottom);
    // The layout's view is the "Feeds" tab's: the main splitter always holds the left panes
    // and the view tabs.
    const HWND newspaper = m_windows.newspaper.GetHostWindow();
    // Exactly one of the newspaper host and the right splitter is shown, and the other is hidden
    // when its window exists.
    const HWND shown = panes.newspaper ? newspaper : m_windows.right.m_hWnd;
    const HWND hidden = panes.newspaper ? m_windows.right.m_hWnd : newspaper;
    if (hidden)
        ::ShowWindow(hidden, SW_HIDE);
    // The tab's view is left alone until the tab control exists and while the chosen view has no
    // window.
    if (m_windows.viewTabs.ViewTabs().m_hWnd && shown)
        m_windows.viewTabs.SetFeedsTabView(shown);
    m_windows.right.SetSinglePane(panes.itemList ? CSplitterWindow::kBothPanes : 1);
    m_windows.left.SetSinglePane(panes.memories ? CSplitterWindow::kBothPanes : 0);
    m_windows.main.SetSinglePane(panes.tree ? CSplitterWindow::kBothPanes : 1);
    // The pane that was collapsed or hidden must not keep the focus.
    const HWND focus = ::GetFocus();
    // Focus is moved only when it sits in a now-invisible child of the main splitter's parent, and
    // it always goes to the feeds tree.
    if (focus && !::IsWindowVisible(focus) && ::IsChild(::GetParent(m_windows.main), focus))
        m_windows.feedsTree.SetFocus();
}

void CFramePanes::SetLayout(int mode) {
    // The current items position is passed so the layout can keep it for later. A false result
    // leaves the panes untouched.
    const int itemsNow = m_windows.right.GetSplitterPos();
    if (!m_layout.SetLayout(mode, itemsNow))
        return;
    ShowLayoutChange();
}

void CFramePanes::ShowLayoutChange() {
    // The outgoing view's mark-as-read timer must not mark what is no longer shown.
    if (m_layout.IsThreePanel())
        m_windows.newspaper.StopMarkReadTimer();
    else if (m_windows.itemList.m_hWnd)
        m_windows.itemList.StopMarkReadTimer();
    ApplyLayout();
    if (m_layout.IsThreePanel()) {
        if (!m_layout.IsPreviewMaximized())
            m_windows.right.SetSplitterPos(m_layout.ItemsPosToRestore());
        if (m_windows.itemList.m_hWnd)
            m_windows.itemList.Refill();
    } else {
        ShowInNewspaper();
    }
}

void CFramePanes::ShowInNewspaper() {
    // The view may be null; the newspaper is then shown with no columns and with the selected
    // entry.
    CItemView* view = GetCurrentViewPane();
    if (view)
        view->Rebuild();
    std::vector<CTreeEntry*> columns;
    if (view)
        columns = view->GetShownColumns();
    if (view && view->ShowsFoundItems()) {
        std::vector<CPageItem> found;
        // Each found item becomes a page item. Web records carry their column and record with an
        // empty item reference, and feed items carry the column found for them with no record.
        for (const CShownItem& shown : view->GetShownItems())
            found.push_back(
                shown.IsWeb()
                    ? CPageItem{shown.Web().column, CItemRef(), shown.Web().record}
                    : CPageItem{view->FindColumnOfItem(shown.Item().Get()), shown.Item(), nullptr});
        m_windows.newspaper.SetFound(columns, std::move(found), view->GetEmptyMessage());
    } else {
        // Outside a search result, the newspaper shows the view's columns together with Host's
        // selected entry.
        m_windows.newspaper.SetShown(columns, m_host.SelectedEntry());
    }
    m_windows.newspaper.Render();
    // The timer starts only after rendering, so marking as read applies to what is now on screen.
    m_windows.newspaper.StartMarkReadTimer();
}

void CFramePanes::SetSplit(bool vertical) {
    if (m_layout.SetVertical(vertical))
        ApplyLayout();
}

void CFramePanes::ToggleTreeWhileBrowsing() {
    m_layout.ToggleHideTreeWhileBrowsing();
    ApplyLayout();
}

void CFramePanes::ToggleMemoriesPane() {
    // The memories position is only real while that pane is shown.
    if (g_Settings.memoriesVisible)
        g_Settings.memoriesPosition = m_windows.left.GetSplitterPos();
    m_layout.ToggleMemories();
    ApplyLayout();
    // The position is set only after ApplyLayout has shown the pane, and only when a positive
    // position was saved.
    if (g_Settings.memoriesVisible && g_Settings.memoriesPosition > 0)
        m_windows.left.SetSplitterPos(g_Settings.memoriesPosition);
}

void CFramePanes::ToggleDescriptions() {
    m_layout.ToggleDescriptions();
    // Only an existing item list in the three-panel layout is refilled here.
    if (m_layout.IsThreePanel() && m_windows.itemList.m_hWnd)
        m_windows.itemList.Refill();
}

void CFramePanes::ToggleMaximizePreview() {
    // Both current splitter positions go to the layout so they can be kept while maximizing; a
    // false result ends the command without reapplying.
    if (!m_layout.ToggleMaximizePreview(m_windows.main.GetSplitterPos(),
                                        m_windows.right.GetSplitterPos()))
        return;
    ApplyLayout();
    if (!m_layout.IsPreviewMaximized()) {
        // Positions that are not positive are not restored, and those splitters keep whatever
        // ApplyLayout left.
        if (m_layout.SavedTreePos() > 0)
            m_windows.main.SetSplitterPos(m_layout.SavedTreePos());
        if (m_layout.IsThreePanel() && m_layout.SavedItemsPos() > 0)
            m_windows.right.SetSplitterPos(m_layout.SavedItemsPos());
    }
}

void CFramePanes::StoreLayoutPositions() {
    m_layout.StorePositions(m_windows.main.GetSplitterPos(), m_windows.right.GetSplitterPos());
    // The memories position is stored only while the left splitter really shows both panes, so the
    // position of a collapsed pane is never saved.
    if (g_Settings.memoriesVisible && m_windows.left.GetSinglePane() == CSplitterWindow::kBothPanes)
        g_Settings.memoriesPosition = m_windows.left.GetSplitterPos();
}

void CFramePanes::UpdateLayoutUI() {
    // The user's choice (an entry's own view mode may show the other layout meanwhile).
    m_ui.UISetCheck(ID_VIEW_THREE_PANEL, g_Settings.twoPaneMode == 1);
    m_ui.UISetCheck(ID_VIEW_NEWSPAPER, g_Settings.twoPaneMode != 1);
    m_ui.UISetCheck(ID_VIEW_SPLIT_HORIZONTAL, !m_layout.IsVertical());
    m_ui.UISetCheck(ID_VIEW_SPLIT_VERTICAL, m_layout.IsVertical());
    m_ui.UISetCheck(ID_VIEW_MEMORIES, g_Settings.memoriesVisible);
    m_ui.UISetCheck(ID_VIEW_DESCRIPTIONS, g_Settings.descShow);
    m_ui.UISetCheck(ID_MAXIMIZE_PREVIEW, m_layout.IsPreviewMaximized());
    m_ui.UISetCheck(ID_HIDE_TREE_WHILE_BROWSING, m_layout.HidesTreeWhileBrowsing());
    // An empty style name counts as the default style.
    m_ui.UISetCheck(ID_STYLE_DEFAULT,
                    g_Settings.xslStyle == "default" || g_Settings.xslStyle.empty());
}

LRESULT CFramePanes::OnLayoutNewspaper(WORD, WORD, HWND, bool&) {
    SetLayout(CFrameLayout::NEWSPAPER);
    return 0;
}

LRESULT CFramePanes::OnLayoutThreePanel(WORD, WORD, HWND, bool&) {
    SetLayout(CFrameLayout::THREE_PANEL);
    return 0;
}

LRESULT CFramePanes::OnLayoutSwitch(WORD, WORD, HWND, bool&) {
    // The command flips between the two layouts, starting from whichever is current.
    SetLayout(m_layout.IsThreePanel() ? CFrameLayout::NEWSPAPER : CFrameLayout::THREE_PANEL);
    return 0;
}

LRESULT CFramePanes::OnSplitHorizontal(WORD, WORD, HWND, bool&) {
    SetSplit(false);
    return 0;
}

LRESULT CFramePanes::OnSplitVertical(WORD, WORD, HWND, bool&) {
    SetSplit(true);
    return 0;
}

LRESULT CFramePanes::OnToggleTreeWhileBrowsing(WORD, WORD, HWND, bool&) {
    ToggleTreeWhileBrowsing();
    return 0;
}

LRESULT CFramePanes::OnToggleMemories(WORD, WORD, HWND, bool&) {
    ToggleMemoriesPane();
    return 0;
}

LRESULT CFramePanes::OnToggleDescriptions(WORD, WORD, HWND, bool&) {
    ToggleDescriptions();
    return 0;
}

LRESULT CFramePanes::OnToggleMaximizePreview(WORD, WORD, HWND, bool&) {
    ToggleMaximizePreview();
    return 0;
}

LRESULT CFramePanes::OnShowListColumn(WORD, WORD id, HWND, bool&) {
    // Ids outside the five show commands return without changing anything.
    int column = -1;
    switch (id) {
    case ID_SHOW_TITLE:
        column = CItemListView::COL_TITLE;
        break;
    case ID_SHOW_RECEIVED:
        column = CItemListView::COL_RECEIVED;
        break;
    case ID_SHOW_SUBJECT:
        column = CItemListView::COL_SUBJECT;
        break;
    case ID_SHOW_AUTHOR:
        column = CItemListView::COL_AUTHOR;
        break;
    case ID_SHOW_FLAGGED:
        column = CItemListView::COL_FLAGGED;
        break;
    default:
        return 0;
    }
    // The menu check is set from ToggleColumn's return value, so it follows the list's state after
    // the toggle.
    m_ui.UISetCheck(id, m_windows.itemList.ToggleColumn(column));
    return 0;
}
