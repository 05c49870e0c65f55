#include "mainwindow/win/MainFrame.h"

#include "columns/CachePaths.h"
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/Settings.h"
#include "foundation/Environment.h"
#include "controls/win/WindowHelpers.h"
#include "mainwindow/win/FrameDocumentUi.h"
#include "mainwindow/win/WindowPlacement.h"

#include <algorithm>

CMainFrame::CMainFrame()
    : m_dataFolder(GetDataFolder()), m_documentUi(std::make_unique<CFrameDocumentUi>(*this)),
      m_tree(std::make_unique<CColumnTree>(m_documentUi.get())),
      m_memories(std::make_unique<CColumnGroup>()) {
    UIAddCommands({ID_VIEW_TOOLBAR,
                   ID_VIEW_STATUS_BAR,
                   ID_HIDE_TREE_WHILE_BROWSING,
                   ID_TOOLS_BLOGGER,
                   ID_OFFLINE_MODE,
                   ID_UPDATE_ALL,
                   ID_STOP_ALL,
                   ID_GO_BACK,
                   ID_GO_FORWARD,
                   ID_DISCOVERED_FEEDS,
                   ID_STYLE_MENU,
                   ID_TOOLBAR_NEWSPAPER,
                   ID_MARK_ITEM_PERSISTENT,
                   ID_VIEW_MEMORIES,
                   ID_SHOW_FLAGGED,
                   ID_VIEW_THREE_PANEL,
                   ID_VIEW_NEWSPAPER,
                   ID_VIEW_SPLIT_HORIZONTAL,
                   ID_VIEW_SPLIT_VERTICAL,
                   ID_VIEW_DESCRIPTIONS,
                   ID_MAXIMIZE_PREVIEW,
                   ID_STYLE_DEFAULT});
}

CMainFrame::~CMainFrame() {
    // Nothing may run on a column once the tree is gone.
    m_engine.CancelAllUpdates();
    // The item views go with the frame; none stays current.
    if (GetCurrentViewPane() == &m_feedsView || GetCurrentViewPane() == &m_memoriesView ||
        GetCurrentViewPane() == &m_searches.FilterView())
        SetCurrentViewPane(nullptr);
}

void CMainFrame::LoadStartupSettings() {
    g_Settings.Load(m_dataFolder);
    // The update jobs keep their downloads beside the tree files this frame reads and saves.
    SetCacheDataFolder(m_dataFolder);
    m_panes.Layout().Reload();
    m_hasPlacement = WindowPlacementFromString(g_Settings.placement, m_placement);
}

bool CMainFrame::PlacementToRestore(WINDOWPLACEMENT& placement) const {
    // Only a placement whose normal rectangle lies on the screen is applied; it comes back
    // normal or maximised, of a usable size, wholly on the screens.
    const SIZE screen = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (!m_hasPlacement || !IsPlacementOnScreen(m_placement.rcNormalPosition, screen))
        return false;
    placement = RestoredWindowPlacement(m_placement);
    return true;
}

void CMainFrame::RestoreLayout() {
    WINDOWPLACEMENT placement = {};
    if (PlacementToRestore(placement))
        RestoreWindowPlacement(placement, m_hWnd);
    RestorePanes();
    m_feedsTree.SetFocus();
}

void CMainFrame::ShowRestored(int showCommand) {
    WINDOWPLACEMENT placement = {};
    const bool placed = PlacementToRestore(placement);
    const UINT shown = placed ? placement.showCmd : static_cast<UINT>(showCommand);
    if (shown == SW_SHOWMAXIMIZED || shown == SW_MAXIMIZE) {
        ShowWindow(showCommand);
        RestoreLayout();
        return;
    }
    if (placed) {
        // The normal rectangle alone: the window stays hidden until its panes are laid out.
        placement.showCmd = SW_HIDE;
        RestoreWindowPlacement(placement, m_hWnd);
    }
    RestorePanes();
    ShowWindow(static_cast<int>(shown));
    m_feedsTree.SetFocus();
}

void CMainFrame::RestorePanes() {
    // The splitters get their size from the placement before their positions are fitted.
    UpdateLayout();
    RestoreSplitterPos(m_mainSplitter, g_Settings.columnTreePos);
    RestoreSplitterPos(m_leftSplitter, g_Settings.memoriesPosition);
    // A smaller position would all but hide the item list.
    RestoreSplitterPos(m_rightSplitter, std::max(g_Settings.columnItemsPos, 50));
    m_panes.Layout().SetPositionsRestored();
}

void CMainFrame::RestoreSplitterPos(CSplitterWindow& splitter, int saved) {
    if (saved <= 0 || !splitter.m_hWnd)
        return;
    // Neither pane comes back shut or too small to use, whatever the settings say.
    const RECT rc = splitter.GetClientRect();
    const int extent = splitter.GetOrientation() == SplitOrientation::LeftRight
                           ? rc.right - rc.left
                           : rc.bottom - rc.top;
    splitter.SetSplitterPos(RestoredSplitterPos(saved, extent, splitter.GetMetrics().barWidth));
}

CColumnGroup& CMainFrame::GetRoot() {
    return m_tree->GetRoot();
}

CTreeEntry* CMainFrame::FindEntryById(int id) const {
    if (id < 0)
        return nullptr;
    if (CTreeEntry* entry = m_tree->GetRoot().FindById(id))
        return entry;
    return m_memories->FindById(id);
}

bool CMainFrame::IsEntryInTree(const CTreeEntry* entry) const {
    if (!entry)
        return false;
    CColumnGroup& root = m_tree->GetRoot();
    if (entry == &root || entry == m_memories.get())
        return true;
    std::vector<CColumnGroup*> groups;
    root.CollectGroups(groups);
    m_memories->CollectGroups(groups);
    groups.push_back(&root);
    groups.push_back(m_memories.get());
    for (const CColumnGroup* group : groups) {
        for (const CTreeEntry* child : group->GetChildren()) {
            if (child == entry)
                return true;
        }
    }
    return false;
}

void CMainFrame::UpdateLayout() {
    CFrameWindowImpl::UpdateLayout();
    m_status.UpdatePanesLayout();
}

LRESULT CMainFrame::OnInitMenuPopup(UINT, WPARAM, LPARAM, bool& handled) {
    // A popup about to open shows the states of this very moment.
    OnIdle();
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnAppExit(WORD, WORD, HWND, bool&) {
    PostMessage(WM_CLOSE);
    return 0;
}

LRESULT CMainFrame::OnViewToolBar(WORD, WORD, HWND, bool&) {
    ToggleToolbar();
    return 0;
}

LRESULT CMainFrame::OnViewStatusBar(WORD, WORD, HWND, bool&) {
    ToggleStatusBar();
    return 0;
}

LRESULT CMainFrame::OnUpdateAll(WORD, WORD, HWND, bool&) {
    UpdateAllFeeds();
    return 0;
}

LRESULT CMainFrame::OnStopAll(WORD, WORD, HWND, bool&) {
    m_engine.StopAllUpdates(true);
    return 0;
}

LRESULT CMainFrame::OnOfflineMode(WORD, WORD, HWND, bool&) {
    CUpdateEngine::SetOffline(!CUpdateEngine::IsOffline());
    return 0;
}
void CMainFrame::ToggleToolbar() {
    g_Settings.viewToolbar = !g_Settings.viewToolbar;
    ShowReBarBand(m_toolbar, g_Settings.viewToolbar);
    UpdateLayout();
}

void CMainFrame::ToggleStatusBar() {
    g_Settings.viewStatusbar = !g_Settings.viewStatusbar;
    m_status.ShowWindow(g_Settings.viewStatusbar ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateLayout();
}
