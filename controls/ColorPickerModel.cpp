/*
 * Holds the picker's 40-colour palette and the popup rules that need no window. Entries are
 * palette indices or the special Automatic, MoreColors and None values. Shown and Step together
 * define keyboard movement, which WalkPickerEntry repeats past hidden entries. LayoutPicker
 * computes the rectangles that PickerCellRect and PickerEntryAt then read back for drawing and hit
 * tests.
 */
#include "controls/ColorPickerModel.h"

#include <algorithm>

namespace {
// Red in the low byte: MakeColor(r, g, b) of the #RRGGBB values.
#define GP_RGB(hex) MakeColor(((hex) >> 16) & 0xFF, ((hex) >> 8) & 0xFF, (hex)&0xFF)
const PickerColor kPalette[kPickerColorCount] = {
    {GP_RGB(0x000000), "Black"},
    {GP_RGB(0xA52A00), "Brown"},
    {GP_RGB(0x004040), "Dark Olive Green"},
    {GP_RGB(0x005500), "Dark Green"},
    {GP_RGB(0x00005E), "Dark Teal"},
    {GP_RGB(0x00008B), "Dark blue"},
    {GP_RGB(0x4B0082), "Indigo"},
    {GP_RGB(0x282828), "Dark grey"},
    {GP_RGB(0x8B0000), "Dark red"},
    {GP_RGB(0xFF6820), "Orange"},
    {GP_RGB(0x8B8B00), "Dark yellow"},
    {GP_RGB(0x009300), "Green"},
    {GP_RGB(0x388E8E), "Teal"},
    {GP_RGB(0x0000FF), "Blue"},
    {GP_RGB(0x7B7BC0), "Blue-grey"},
    {GP_RGB(0x666666), "Grey - 40"},
    {GP_RGB(0xFF0000), "Red"},
    {GP_RGB(0xFFAD5B), "Light orange"},
    {GP_RGB(0x32CD32), "Lime"},
    {GP_RGB(0x3CB371), "Sea green"},
    {GP_RGB(0x7FFFD4), "Aqua"},
    {GP_RGB(0x7D9EC0), "Light blue"},
    {GP_RGB(0x800080), "Violet"},
    {GP_RGB(0x7F7F7F), "Grey - 50"},
    {GP_RGB(0xFFC0CB), "Pink"},
    {GP_RGB(0xFFD700), "Gold"},
    {GP_RGB(0xFFFF00), "Yellow"},
    {GP_RGB(0x00FF00), "Bright green"},
    {GP_RGB(0x40E0D0), "Turquoise"},
    {GP_RGB(0xC0FFFF), "Skyblue"},
    {GP_RGB(0x480048), "Plum"},
    {GP_RGB(0xC0C0C0), "Light grey"},
    {GP_RGB(0xFFE4E1), "Rose"},
    {GP_RGB(0xD2B48C), "Tan"},
    {GP_RGB(0xFFFFE0), "Light yellow"},
    {GP_RGB(0x98FB98), "Pale green "},
    {GP_RGB(0xAFEEEE), "Pale turquoise"},
    {GP_RGB(0x68838B), "Pale blue"},
    {GP_RGB(0xE6E6FA), "Lavender"},
    {GP_RGB(0xFFFFFF), "White"},
};
#undef GP_RGB

// Automatic and MoreColors are shown by their flags and a palette index only below count, so None
// is never shown.
bool Shown(int entry, const PickerEntries& e) {
    if (entry == kPickerAutomatic)
        return e.automatic;
    if (entry == kPickerMoreColors)
        return e.moreColors;
    return entry >= 0 && entry < e.count;
}

// Moves cycle Automatic, cells 0 to count-1, MoreColors, then back to Automatic, and a step off
// either end of the cells lands on the text entry there. With count 40, entry 35 and delta +8
// gives 43, hence MoreColors; entry 3 and delta -8 gives Automatic. None enters at Automatic going
// forward and at MoreColors going back.
int Step(int entry, int delta, int count) {
    const bool forward = delta > 0;
    if (entry == kPickerNone)
        return forward ? kPickerAutomatic : kPickerMoreColors;
    if (entry == kPickerAutomatic)
        return forward ? 0 : kPickerMoreColors;
    if (entry == kPickerMoreColors)
        return forward ? kPickerAutomatic : count - 1;
    int next = entry + delta;
    if (next < 0)
        return kPickerAutomatic;
    if (next >= count)
        return kPickerMoreColors;
    return next;
}
} // namespace

const PickerColor& GetPickerColor(int index) {
    // Out-of-range indices are clamped: -5 gives the first colour, 99 the last.
    return kPalette[std::clamp(index, 0, kPickerColorCount - 1)];
}

int FindPickerEntry(ColorRef color, const PickerEntries& e) {
    // The automatic colour matches only while the Automatic entry is shown; otherwise the shown
    // cells are searched and the first equal one wins.
    if (color == kAutomaticColor && e.automatic)
        return kPickerAutomatic;
    for (int i = 0; i < e.count && i < kPickerColorCount; ++i)
        if (kPalette[i].color == color)
            return i;
    return e.moreColors ? kPickerMoreColors : kPickerNone;
}

int WalkPickerEntry(int entry, int delta, const PickerEntries& e) {
    if (delta == 0)
        return entry;
    // Hidden entries are stepped over by the same rule; four steps reach a shown one.
    int next = entry;
    // With Automatic hidden, entry 0 and delta -1 steps to Automatic, which is hidden, then on to
    // MoreColors, which is returned.
    for (int guard = 0; guard < 4; ++guard) {
        next = Step(next, delta, e.count);
        if (Shown(next, e))
            return next;
    }
    return Shown(next, e) ? next : entry;
}

PickerLayout LayoutPicker(int textWidth, int textHeight, const PickerEntries& e, int edgeX,
                          int edgeY) {
    PickerLayout l;
    const int entryWidth = textWidth + 10;
    const int entryHeight = textHeight + 10;
    const int gridWidth = kPickerColumns * kPickerCellSize;
    const bool anyText = e.automatic || e.moreColors;
    // Text 100x14, all 40 cells and edges of 2 give 110x24 entries and a 144-wide grid, so content
    // is 144. Automatic spans y 2-26, the five-row grid 26-116 and MoreColors 116-140, in a
    // 148x142 window. Wider text centres the grid: content 210 puts its left at 35.
    const int content = std::max(gridWidth, anyText ? entryWidth : 0);
    l.rows = (e.count + kPickerColumns - 1) / kPickerColumns;
    int y = edgeY;
    if (e.automatic) {
        l.automatic = {edgeX, y, edgeX + content, y + entryHeight};
        y += entryHeight;
    }
    const int gridLeft = edgeX + (content - gridWidth) / 2;
    l.grid = {gridLeft, y, gridLeft + gridWidth, y + l.rows * kPickerCellSize};
    y = l.grid.bottom;
    if (e.moreColors) {
        l.moreColors = {edgeX, y, edgeX + content, y + entryHeight};
        y += entryHeight;
    }
    l.width = content + 2 * edgeX;
    l.height = y + edgeY;
    return l;
}

CPaneRect PickerCellRect(const PickerLayout& l, int index) {
    int row = index / kPickerColumns, column = index % kPickerColumns;
    int x = l.grid.left + column * kPickerCellSize, y = l.grid.top + row * kPickerCellSize;
    return {x, y, x + kPickerCellSize, y + kPickerCellSize};
}

namespace {
bool Inside(const CPaneRect& rc, int x, int y) {
    // Half-open at the right and bottom, and an empty rectangle contains nothing.
    return !rc.IsEmpty() && x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}
} // namespace

int PickerEntryAt(const PickerLayout& l, const PickerEntries& e, int x, int y) {
    if (e.automatic && Inside(l.automatic, x, y))
        return kPickerAutomatic;
    if (e.moreColors && Inside(l.moreColors, x, y))
        return kPickerMoreColors;
    if (Inside(l.grid, x, y)) {
        int index = (y - l.grid.top) / kPickerCellSize * kPickerColumns +
                    (x - l.grid.left) / kPickerCellSize;
        // Cells of a short last row beyond count give None.
        if (index < e.count)
            return index;
    }
    return kPickerNone;
}

void PlacePicker(const CPaneRect& button, int width, int height, const CPaneRect& monitor, int& x,
                 int& y) {
    x = button.left;
    y = button.bottom;
    // The left edge wins over the right when the popup is wider than the monitor; the flip above
    // the button is not checked against the monitor's top.
    if (x + width > monitor.right)
        x = monitor.right - width;
    if (x < monitor.left)
        x = monitor.left;
    if (y + height > monitor.bottom)
        y = button.top - height;
}
