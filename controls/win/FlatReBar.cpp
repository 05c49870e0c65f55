/*
 * Keeps the toolbars added to it and, on each background erase, fills the client area with a
 * gradient from the Luna colour, then draws a rounded band box behind each visible toolbar that
 * has buttons.
 */
#include "controls/win/FlatReBar.h"

#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"

#include <commctrl.h>

void CFlatReBar::AddToolBar(HWND toolbar) {
    m_toolbars.push_back(toolbar);
}

void CFlatReBar::PaintBackground(HDC dc) {
    const COLORREF luna = GetMenuBackColor();
    const LunaTones tones = GetLunaTones(luna);
    RECT client = GetClientRect();
    FillHorizontalGradient(dc, luna, LightenColor(110, luna), client);
    for (HWND toolbar : m_toolbars) {
        if (!::IsWindow(toolbar) || !::IsWindowVisible(toolbar))
            continue;
        int count = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
        if (count <= 0)
            continue;
        RECT first = {}, last = {};
        ::SendMessageA(toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        ::SendMessageA(toolbar, TB_GETITEMRECT, count - 1, reinterpret_cast<LPARAM>(&last));
        // The box runs from 4 pixels left of the first button to 15 right of the last, in toolbar
        // coordinates; buttons spanning 0 to 200 give -4 to 215 before mapping into the rebar.
        RECT box = {first.left - 4, first.top, last.right + 15, last.bottom};
        ::MapWindowPoints(toolbar, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        FillBandBox(dc, box, tones);
        DrawRoundCorners(luna, box, dc);
    }
}

LRESULT CFlatReBar::OnEraseBackground(UINT, WPARAM wParam, LPARAM, bool&) {
    PaintBackground(reinterpret_cast<HDC>(wParam));
    return 1;
}
