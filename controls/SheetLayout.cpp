/*
 * Places the property sheet's controls from the page sizes: the list is at least kSheetListWidth
 * wide, the page sits 20 pixels right of the list's start, and the three buttons are right-aligned
 * along the bottom, 85 pixels apart. EtchedLineRect chooses the orientation from the window's
 * shape.
 */
#include "controls/SheetLayout.h"

#include <algorithm>

namespace {
CPaneRect At(int x, int y, int cx, int cy) {
    // Turns position and size into left, top, right, bottom.
    return {x, y, x + cx, y + cy};
}
} // namespace

SheetLayout LayoutSheet(int widestPage, int tallestPage, int captionHeight, int listWidth) {
    SheetLayout s;
    const int L = std::max(listWidth, kSheetListWidth);
    s.width = widestPage + L + 22;
    s.height = std::max(tallestPage, 10) + 40;
    s.windowHeight = s.height + captionHeight;
    const int W = s.width, H = s.height;
    s.page = At(L + 20, 0, 0, 0);
    s.list = At(10, 10, L, H - 25);
    s.help = At(W - 90, H - 30, 80, 20);
    s.cancel = At(W - 175, H - 30, 80, 20);
    s.ok = At(W - 260, H - 30, 80, 20);
    s.verticalLine = At(L + 18, 10, 2, H - 20);
    s.horizontalLine = At(L + 18, H - 40, W - L - 2, 2);
    return s;
}

CPaneRect EtchedLineRect(int width, int height, int halfV, int halfH, bool* vertical) {
    // A square window counts as horizontal.
    const bool isVertical = width < height;
    if (vertical)
        *vertical = isVertical;
    if (isVertical)
        return {width / 2 - halfV, 0, width / 2 + halfV, height};
    return {0, height / 2 - halfH, width, height / 2 + halfH};
}
