/*
 * Draws the item list's filter tabs as slanted trapezoids on a button-face background. CreateFonts
 * builds the strip's font once and sets its metrics and text offset. ComputeLayout positions the
 * tabs with those metrics, and DrawTab fills, outlines and labels each tab.
 */
#include "controls/win/FilterTabStrip.h"

#include "controls/win/LookDrawing.h"
#include "framework/win/Gdi.h"

#include <cstring>

CFilterTabStrip::CFilterTabStrip() {
    m_metrics = FilterTabMetrics();
}

void CFilterTabStrip::CreateFonts() {
    // The font is built only once; a later call keeps the existing one.
    if (m_font)
        return;
    LOGFONTA lf = {};
    // A positive lfHeight asks for a cell height: the horizontal scroll bar's height less one
    // pixel.
    lf.lfHeight = ::GetSystemMetrics(SM_CYHSCROLL) - 1;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    m_font = ::CreateFontIndirectA(&lf);
    // If the named face can't be made, the default GUI font's description is used instead. lf then
    // holds that font's height, which sets m_textTop below.
    if (!m_font) {
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        m_font = ::CreateFontIndirectA(&lf);
    }
    m_metrics = FilterTabMetrics();
    m_textTop = TabTextTopOffset(lf.lfHeight);
}

TabLayoutResult CFilterTabStrip::ComputeLayout(const TabLayoutInput& input) const {
    return LayoutFilterTabs(input, m_metrics);
}

void CFilterTabStrip::DrawBackground(HDC dc, const RECT& client) {
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CFilterTabStrip::DrawTab(HDC dc, int index, const RECT& rc, UINT state) {
    const CTabItem* item = GetItem(index);
    if (!item)
        return;
    const bool selected = (state & CDIS_SELECTED) != 0;
    // The tab narrows towards the bottom: 6 pixels in on the left and 7 on the right. The
    // top-right point sits one pixel above the top. For example, a tab spanning x 0..60 has its
    // bottom edge from 6 to 53.
    POINT polygon[4] = {{rc.left, rc.top},
                        {rc.left + 6, rc.bottom - 1},
                        {rc.right - 7, rc.bottom - 1},
                        {rc.right - 1, rc.top - 1}};
    {
        CSelectObject brush(dc, ::GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));
        // NULL_PEN fills the polygon without an outline; the edges are drawn separately below.
        CSelectObject pen(dc, ::GetStockObject(NULL_PEN));
        ::Polygon(dc, polygon, 4);
    }
    CPenHandle black(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    CPenHandle shadow(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)));
    {
        // The two slanted sides are black, and the bottom edge is drawn in the shadow colour.
        CSelectObject pen(dc, black);
        ::MoveToEx(dc, polygon[0].x, polygon[0].y, nullptr);
        ::LineTo(dc, polygon[1].x, polygon[1].y);
        ::MoveToEx(dc, polygon[2].x, polygon[2].y, nullptr);
        ::LineTo(dc, polygon[3].x, polygon[3].y);
    }
    {
        CSelectObject pen(dc, shadow);
        ::MoveToEx(dc, polygon[1].x, polygon[1].y, nullptr);
        ::LineTo(dc, polygon[2].x, polygon[2].y);
        // Unselected tabs get a second shadow line one pixel inside the right slant.
        if (!selected) {
            ::MoveToEx(dc, polygon[2].x - 1, polygon[2].y, nullptr);
            ::LineTo(dc, polygon[3].x - 1, polygon[3].y);
        }
    }
    // The text is inset 8 pixels on each side, so it stays clear of the slanted sides.
    RECT text = {rc.left + 8, rc.top + 1, rc.right - 8, rc.bottom - 1};
    CSelectObject font(dc, GetNormalFont());
    COLORREF old = ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_WINDOWTEXT)
                                               : ::GetSysColor(COLOR_BTNTEXT));
    int mode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, item->text.c_str(), static_cast<int>(item->text.size()), &text,
                DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetBkMode(dc, mode);
    ::SetTextColor(dc, old);
}
