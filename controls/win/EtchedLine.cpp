/*
 * Paints a 3-D separator line inside a child window. Create makes a "STATIC" child and subclasses
 * it, and SubclassWindow hooks an existing child. Both WM_PAINT and WM_PRINTCLIENT go through
 * Paint, which asks EtchedLineRect for the line's rectangle within the client area and draws its
 * four edges in two colours.
 */
#include "controls/win/EtchedLine.h"

#include "controls/SheetLayout.h"
#include "framework/win/Gdi.h"

HWND CEtchedLine::Create(HWND parent, const RECT& rect, UINT id) {
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleA(nullptr), nullptr);
    // If subclassing fails, the new window is destroyed so no unhooked child is left behind.
    if (!hwnd || !SubclassWindow(hwnd)) {
        if (hwnd)
            ::DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

bool CEtchedLine::SubclassWindow(HWND hwnd) {
    if (!CWindowImpl::SubclassWindow(hwnd))
        return false;
    // SS_NOTIFY makes a static control send click notifications to its parent.
    if (GetClassName() == "Static")
        ::SetWindowLongA(hwnd, GWL_STYLE, ::GetWindowLongA(hwnd, GWL_STYLE) | SS_NOTIFY);
    return true;
}

void CEtchedLine::Paint(HDC dc) {
    const RECT client = GetClientRect();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // A sunken line puts the shadow on the top and left and the highlight on the bottom and right.
    // A raised line swaps them.
    const COLORREF topLeft = m_sunken ? shadow : light;
    const COLORREF bottomRight = m_sunken ? light : shadow;
    const CPaneRect line =
        EtchedLineRect(client.right, client.bottom, m_halfVertical, m_halfHorizontal, nullptr);
    if (line.IsEmpty())
        return;
    // A 3-D frame: top and left edges in one colour, bottom and right in the other.
    auto fill = [&](int left, int top, int right, int bottom, COLORREF color) {
        RECT rc = {left, top, right, bottom};
        COLORREF old = ::SetBkColor(dc, color);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        ::SetBkColor(dc, old);
    };
    const int l = line.left, t = line.top, r = line.right, b = line.bottom;
    fill(l, t, r - 1, t + 1, topLeft);
    fill(l, t, l + 1, b - 1, topLeft);
    // The right and bottom edges are drawn last and cover the corners. For example, with l=0, t=0,
    // r=10, b=2: row 0 takes x 0..8 in topLeft, and column 9 plus row 1 take bottomRight.
    fill(r - 1, t, r, b, bottomRight);
    fill(l, b - 1, r, b, bottomRight);
}

LRESULT CEtchedLine::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC dc(m_hWnd);
    Paint(dc);
    return 0;
}

LRESULT CEtchedLine::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    // WM_PRINTCLIENT carries the target DC in wParam.
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}
