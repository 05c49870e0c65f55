#include "framework/win/PaneContainer.h"

#include "framework/SplitterGeometry.h"

HWND CPaneContainer::Create(HWND parent, const std::string& title, UINT id) {
    m_title = title;
    RECT rc = {0, 0, 100, 100};
    return CWindowImpl::Create(parent, rc, title.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, id);
}

void CPaneContainer::SetClient(HWND client) {
    m_client = client;
    UpdateLayout();
}

void CPaneContainer::SetTitle(const std::string& title) {
    m_title = title;
    if (m_hWnd) {
        SetWindowText(title);
        RECT rc = GetClientRect();
        rc.bottom = rc.top + TitleHeight();
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    }
}

int CPaneContainer::TitleHeight() const {
    return ::GetSystemMetrics(SM_CYSMCAPTION) + 2;
}

void CPaneContainer::UpdateLayout() {
    if (!m_hWnd || !m_client)
        return;
    RECT rc = GetClientRect();
    CPaneRect title, client;
    SplitPaneTitle(CPaneRect{rc.left, rc.top, rc.right, rc.bottom}, TitleHeight(), title, client);
    ::SetWindowPos(m_client, nullptr, client.left, client.top, client.Width(), client.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CPaneContainer::OnSize(UINT, WPARAM, LPARAM, bool&) {
    UpdateLayout();
    return 0;
}

LRESULT CPaneContainer::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc = GetClientRect();
    rc.bottom = rc.top + TitleHeight();
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_3DFACE));
    ::DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT);
    HFONT old = static_cast<HFONT>(::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = rc;
    text.left += 4;
    ::DrawTextA(dc, m_title.c_str(), static_cast<int>(m_title.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT CPaneContainer::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    if (m_client)
        ::SetFocus(m_client);
    return 0;
}

LRESULT CPaneContainer::OnForward(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
}
