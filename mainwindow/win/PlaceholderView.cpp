/*
 * A plain child pane that paints its name centred in grey on the window colour. OnEntryHint only
 * counts hints and keeps the last code, for callers to read back through HintCount and LastHint.
 */
#include "mainwindow/win/PlaceholderView.h"

HWND CPlaceholderView::Create(HWND parent, const std::string& name, UINT id) {
    // The name is stored before the window exists, so the first paint already has it to draw.
    m_name = name;
    // This is a fixed 100 by 100 starting rectangle, and nothing in this file resizes it.
    RECT rc = {0, 0, 100, 100};
    return CWindowImpl::Create(parent, rc, name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               WS_EX_CLIENTEDGE, id);
}

void CPlaceholderView::OnEntryHint(int code, CTreeEntry*) {
    ++m_hints;
    m_lastHint = code;
}

LRESULT CPlaceholderView::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT rc = GetClientRect();
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    HFONT old = static_cast<HFONT>(::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextA(dc, m_name.c_str(), static_cast<int>(m_name.size()), &rc,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}
