/*
 * Creates a common-controls status bar and keeps the pane ids and widths, so the panes can be laid
 * out again whenever the bar's width changes. Callers address panes by id. PaneIndex turns an id
 * into the position that the SB_ messages take, and a missing id makes the setters and getters
 * fail quietly.
 */
#include "framework/win/MultiPaneStatusBar.h"

#include "framework/SplitterGeometry.h"

#include <commctrl.h>

HWND CMultiPaneStatusBar::Create(HWND parent, UINT id, bool visible, const std::string& idleText) {
    m_idleText = idleText;
    m_hWnd =
        ::CreateWindowExA(0, STATUSCLASSNAMEA, idleText.c_str(),
                          WS_CHILD | WS_CLIPSIBLINGS | SBARS_SIZEGRIP | (visible ? WS_VISIBLE : 0),
                          0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          ::GetModuleHandleA(nullptr), nullptr);
    return m_hWnd;
}

void CMultiPaneStatusBar::SetPanes(const std::vector<int>& ids, const std::vector<int>& widths) {
    m_ids = ids;
    m_widths = widths;
    // Widths are cut or padded with zeros to match the ids; for example, ids {1,2,3} with widths
    // {200} become {200,0,0}.
    m_widths.resize(m_ids.size(), 0);
    UpdatePanesLayout();
}

int CMultiPaneStatusBar::PaneIndex(int paneId) const {
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == paneId)
            return static_cast<int>(i);
    }
    return -1;
}

void CMultiPaneStatusBar::UpdatePanesLayout() {
    // Does nothing before Create or before SetPanes has given any panes.
    if (!m_hWnd || m_ids.empty())
        return;
    RECT rc = GetClientRect();
    std::vector<int> edges = StatusPaneEdges(m_widths, rc.right - rc.left);
    // Passes the edges and their count to SB_SETPARTS.
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

bool CMultiPaneStatusBar::SetPaneText(int paneId, const std::string& text) {
    int index = PaneIndex(paneId);
    if (index < 0 || !m_hWnd)
        return false;
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string CMultiPaneStatusBar::GetPaneText(int paneId) const {
    int index = PaneIndex(paneId);
    if (index < 0 || !m_hWnd)
        return std::string();
    // The low word holds the length; the high word holds the text's drawing type.
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(index)));
    // One more character for the terminator that SB_GETTEXT writes; it is trimmed off after the
    // call.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CMultiPaneStatusBar::ShowIdleText() {
    if (!m_ids.empty())
        SetPaneText(m_ids[0], m_idleText);
}
