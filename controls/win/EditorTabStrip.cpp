/*
 * Draws one tab of the editor's tab strip. The selected tab is filled with the menu background
 * colour and outlined with a highlight line and a dark line. Unselected tabs right of the
 * selection get a thin shadow separator at their right edge. The tab's text is then drawn through
 * the shared content drawing in a colour chosen by state.
 */
#include "controls/win/EditorTabStrip.h"

#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"

void CEditorTabStrip::DrawTab(HDC dc, int index, const RECT& rc, UINT state) {
    const CTabItem* item = GetItem(index);
    if (!item)
        return;
    const bool bottom = IsBottom();
    if (state & CDIS_SELECTED) {
        RECT tab = rc;
        ::InflateRect(&tab, m_metrics.selectedWiden, 0);
        FillSolidRect(dc, tab, GetMenuBackColor());
        // Highlight on the leading side, button text on the far side; upside down at the bottom.
        const int top = bottom ? tab.bottom - 1 : tab.top;
        // `top` is the outlined edge and `base` is the open edge facing the content. At the bottom
        // they swap, so the outline hangs downwards.
        const int base = bottom ? tab.top : tab.bottom;
        CPenHandle light(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT)));
        CPenHandle dark(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT)));
        {
            CSelectObject select(dc, bottom ? dark.Get() : light.Get());
            ::MoveToEx(dc, tab.left, base, nullptr);
            ::LineTo(dc, tab.left, top);
            ::LineTo(dc, tab.right - 1, top);
        }
        {
            CSelectObject select(dc, dark);
            ::MoveToEx(dc, tab.right - 1, top, nullptr);
            ::LineTo(dc, tab.right - 1, base);
        }
    } else if (GetCurSel() < 0 || index >= GetCurSel()) {
        RECT separator = {rc.right - 1, rc.top + 3, rc.right, rc.bottom - 3};
        FillSolidRect(dc, separator, ::GetSysColor(COLOR_BTNSHADOW));
    }
    // Selected text uses the button-text colour, a hot tab the hot-light colour, and any other tab
    // the strip's grey.
    COLORREF color = (state & CDIS_SELECTED) ? ::GetSysColor(COLOR_BTNTEXT)
                     : (state & CDIS_HOT)    ? ::GetSysColor(COLOR_HOTLIGHT)
                                             : m_greyText;
    DrawTabContent(dc, *item, rc, (state & CDIS_SELECTED) ? GetSelectedFont() : GetNormalFont(),
                   color);
}
