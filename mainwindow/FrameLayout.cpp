/*
 * Keeps which layout is shown and whether the preview is maximised, and writes splitter positions
 * into the settings object it references. SetLayout changes both the setting and the shown layout.
 * FollowEntryViewMode changes only the shown layout. Both go through ShowMode, which saves the
 * item list's position when the three panels are left. Nothing is written until
 * SetPositionsRestored has been called.
 */
#include "mainwindow/FrameLayout.h"

#include <algorithm>

// Any twoPaneMode other than 1 starts in the newspaper layout.
CFrameLayout::CFrameLayout(CSettings& settings)
    : m_settings(settings), m_mode(settings.twoPaneMode == 1 ? THREE_PANEL : NEWSPAPER) {}

void CFrameLayout::Reload() {
    // A reload always starts with the preview not maximised; the kept tree and item positions stay
    // as they were.
    m_mode = m_settings.twoPaneMode == 1 ? THREE_PANEL : NEWSPAPER;
    m_previewMaximized = false;
}

bool CFrameLayout::SetLayout(int mode, int itemsPosNow) {
    // Any value other than THREE_PANEL becomes NEWSPAPER, e.g. 7 gives 0.
    mode = mode == THREE_PANEL ? THREE_PANEL : NEWSPAPER;
    // Both must match to return false: with setting 1 while an entry shows the newspaper,
    // SetLayout(1) still runs and shows the three panels again.
    if (m_mode == mode && m_settings.twoPaneMode == mode)
        return false;
    m_settings.twoPaneMode = mode;
    ShowMode(mode, itemsPosNow);
    return true;
}

bool CFrameLayout::FollowEntryViewMode(int viewMode, int itemsPosNow) {
    // Starts from the setting, so a view mode of 5 with twoPaneMode 1 shows the three panels.
    int mode = m_settings.twoPaneMode == 1 ? THREE_PANEL : NEWSPAPER;
    if (viewMode == NEWSPAPER || viewMode == THREE_PANEL)
        mode = viewMode;
    if (mode == m_mode)
        return false;
    ShowMode(mode, itemsPosNow);
    return true;
}

void CFrameLayout::ShowMode(int mode, int itemsPosNow) {
    // The item list's position is only real while it is shown (and not collapsed) in a window
    // that has been laid out.
    if (m_positionsRestored && m_mode == THREE_PANEL && mode == NEWSPAPER && !m_previewMaximized)
        m_settings.columnItemsPos = std::max(itemsPosNow, kMinItemsPos);
    // Set last, because the check above compares the layout being left.
    m_mode = mode;
}

int CFrameLayout::ItemsPosToRestore() const {
    return std::max(m_settings.columnItemsPos, kMinItemsPos);
}

bool CFrameLayout::SetVertical(bool vertical) {
    if (m_settings.layoutVertical == vertical)
        return false;
    m_settings.layoutVertical = vertical;
    return true;
}

bool CFrameLayout::ToggleMaximizePreview(int treePosNow, int itemsPosNow) {
    // A current browser tab blocks the toggle both ways.
    if (m_browserTabCurrent)
        return false;
    if (!m_previewMaximized) {
        // Positions are only taken when turning on; turning off just flips the flag, and the frame
        // reads SavedTreePos and SavedItemsPos.
        m_savedTreePos = treePosNow;
        if (IsThreePanel())
            m_savedItemsPos = std::max(itemsPosNow, kMinItemsPos);
        else if (m_savedItemsPos == 0)
            m_savedItemsPos = ItemsPosToRestore();
    }
    m_previewMaximized = !m_previewMaximized;
    return true;
}

CFrameLayout::Panes CFrameLayout::GetPanes() const {
    Panes panes;
    const bool three = IsThreePanel();
    // The tree hides while the preview is maximised, or while browsing with the hide option on.
    panes.tree = !m_previewMaximized && !(m_hideTreeWhileBrowsing && m_browserTabCurrent);
    panes.memories = m_settings.memoriesVisible;
    panes.itemList = three && !m_previewMaximized;
    // The preview follows the layout only: a maximised preview in three panels gives itemList
    // false and preview true.
    panes.preview = three;
    panes.newspaper = !three;
    return panes;
}

void CFrameLayout::StorePositions(int treePosNow, int itemsPosNow) {
    // Before the restore, the splitters report an unsized window, so nothing is written.
    if (!m_positionsRestored)
        return;
    const bool treeShown = GetPanes().tree;
    if (m_previewMaximized) {
        if (m_savedTreePos > 0)
            m_settings.columnTreePos = m_savedTreePos;
        // Requiring twoPaneMode 1 too leaves the user's position alone when only an entry's view
        // mode shows the three panels.
        if (IsThreePanel() && m_settings.twoPaneMode == 1 && m_savedItemsPos > 0)
            m_settings.columnItemsPos = m_savedItemsPos;
        return;
    }
    // A hidden tree reports no real position, so the setting keeps its old one.
    if (treeShown)
        m_settings.columnTreePos = treePosNow;
    if (IsThreePanel() && m_settings.twoPaneMode == 1)
        m_settings.columnItemsPos = std::max(itemsPosNow, kMinItemsPos);
}
