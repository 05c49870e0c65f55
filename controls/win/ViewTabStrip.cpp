/*
 * Paints the view tab strip's two layers. DrawBackground fills the client area with the light tone
 * and draws the outline frame. DrawTab then draws each tab in one of two ways. The selected tab
 * becomes a widened gradient box with three outlined sides. Any other tab gets a one-pixel
 * separator on its right edge. DrawTabContent finishes each tab with the font and colour its state
 * calls for.
 */
#include "controls/win/ViewTabStrip.h"

#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"

void CViewTabStrip::DrawBackground(HDC dc, const RECT& client) {
    const LunaTones tones = GetCurrentLunaTones();
    FillSolidRect(dc, client, tones.light);
    // Left, top and right edges and a line 2 pixels above the bottom.
    RECT left = {client.left, client.top, client.left + 1, client.bottom - 2};
    RECT top = {client.left, client.top, client.right, client.top + 1};
    RECT right = {client.right - 1, client.top, client.right, client.bottom - 2};
    // The side edges stop at bottom - 2 and this line sits at bottom - 3, so the lowest two rows
    // stay in the light fill.
    RECT base = {client.left, client.bottom - 3, client.right, client.bottom - 2};
    for (const RECT& r : {left, top, right, base})
        FillSolidRect(dc, r, tones.outline);
}

void CViewTabStrip::DrawTab(HDC dc, int index, const RECT& rc, UINT state) {
    const CTabItem* item = GetItem(index);
    if (!item)
        return;
    const LunaTones tones = GetCurrentLunaTones();
    if (state & CDIS_SELECTED) {
        RECT tab = rc;
        ::InflateRect(&tab, m_metrics.selectedWiden, 0);
        FillVerticalGradient(dc, tones.light, tones.dark, tab);
        CPenHandle pen(::CreatePen(PS_SOLID, 1, tones.outline));
        CSelectObject select(dc, pen);
        // Three sides: open toward the view.
        const bool bottom = IsBottom();
        // With tabs at the bottom the outline runs along the bottom row (bottom - 1). The top,
        // facing the view, is left open; at the top it is the other way round.
        const int outer = bottom ? tab.bottom - 1 : tab.top;
        const int inner = bottom ? tab.top : tab.bottom;
        POINT points[4] = {
            {tab.left, inner}, {tab.left, outer}, {tab.right - 1, outer}, {tab.right - 1, inner}};
        ::Polyline(dc, points, 4);
    } else {
        // Inset 3 pixels from top and bottom, so the separators do not touch the strip's edges.
        RECT separator = {rc.right - 1, rc.top + 3, rc.right, rc.bottom - 3};
        FillSolidRect(dc, separator, tones.outline);
    }
    // Selected tabs are black, hot tabs take the system hot-light colour, and the rest a fixed
    // grey.
    COLORREF color = (state & CDIS_SELECTED) ? RGB(0, 0, 0)
                     : (state & CDIS_HOT)    ? ::GetSysColor(COLOR_HOTLIGHT)
                                             : RGB(0x5A, 0x5A, 0x5A);
    DrawTabContent(dc, *item, rc, (state & CDIS_SELECTED) ? GetSelectedFont() : GetNormalFont(),
                   color);
}
