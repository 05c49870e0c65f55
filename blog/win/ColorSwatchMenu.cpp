/*
 * Turns the items of a colour popup into owner-drawn swatches and answers the owner's measure and
 * draw messages for them. PrepareColorMenu must run before the popup is shown: it tags each item's
 * data, IsColorMenuItem recognises that tag, and DrawColorMenuItem reads the swatch index back
 * from the low byte.
 */
#include "blog/win/ColorSwatchMenu.h"

#include "blog/ColorSwatches.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"

#include <algorithm>

namespace {
// Item data of a swatch: a tag in the high bits and the index in the low byte.
constexpr ULONG_PTR kSwatchTag = 0x5A5A0000;
} // namespace

void PrepareColorMenu(HMENU popup) {
    const int count = ::GetMenuItemCount(popup);
    // Only the first kColorSwatchCount items become swatches. Each item's type is read first so
    // that its other flags are kept beside the owner-draw flag.
    for (int i = 0; i < count && i < kColorSwatchCount; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        if (!::GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info))
            continue;
        MENUITEMINFOA change = {};
        change.cbSize = sizeof(change);
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        change.fType = info.fType | MFT_OWNERDRAW;
        // Item 3 gets 0x5A5A0003. The index must fit in the low byte, 0 to 255, or IsColorMenuItem
        // will not recognise the item.
        change.dwItemData = kSwatchTag | static_cast<ULONG_PTR>(i);
        ::SetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &change);
    }
}

bool IsColorMenuItem(UINT controlType, ULONG_PTR itemData) {
    return controlType == ODT_MENU && (itemData & ~ULONG_PTR(0xFF)) == kSwatchTag;
}

void MeasureColorMenuItem(MEASUREITEMSTRUCT& measure) {
    measure.itemWidth = 10;
    measure.itemHeight = 16;
}

void DrawColorMenuItem(const DRAWITEMSTRUCT& draw) {
    const int index = static_cast<int>(draw.itemData & 0xFF);
    RECT rc = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    CBrushHandle back(
        ::CreateSolidBrush(selected ? GetSelectionBackColor() : ::GetSysColor(COLOR_MENU)));
    ::FillRect(draw.hDC, &rc, back.Get());
    // The swatch is a centred square 4 pixels smaller than the item's shorter side: a 30 by 16
    // item gives a side of 12, placed 9 pixels from the left and 2 from the top.
    const int side = std::min(rc.right - rc.left, rc.bottom - rc.top) - 4;
    RECT square = {rc.left + (rc.right - rc.left - side) / 2,
                   rc.top + (rc.bottom - rc.top - side) / 2, 0, 0};
    square.right = square.left + side;
    square.bottom = square.top + side;
    CBrushHandle fill(::CreateSolidBrush(static_cast<COLORREF>(SwatchColor(index))));
    ::FillRect(draw.hDC, &square, fill.Get());
    ::FrameRect(draw.hDC, &square, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
}
