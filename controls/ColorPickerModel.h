#pragma once
// The colour picker's palette and the rules of its popup that need no window: which entry
// the popup opens on, how the arrow keys walk the entries, and where the parts of the popup
// go. Entries are palette cells 0-39 and three special values.
#include "foundation/Color.h"
#include "framework/SplitterGeometry.h"

#include <string>

constexpr ColorRef kAutomaticColor = 0xFF000000;

constexpr int kPickerAutomatic = -3;
constexpr int kPickerMoreColors = -2;
constexpr int kPickerNone = -1;

constexpr int kPickerColumns = 8;
constexpr int kPickerCellSize = 18; // a 14-pixel swatch with a 2-pixel margin each side

struct PickerColor {
    ColorRef color; // red in the low byte
    const char* name;
};
constexpr int kPickerColorCount = 40;
const PickerColor& GetPickerColor(int index);

// Which entries the popup shows (an empty text hides its entry).
struct PickerEntries {
    bool automatic = true;
    bool moreColors = true;
    int count = kPickerColorCount;
};

// The entry marked when the popup opens on `color`.
int FindPickerEntry(ColorRef color, const PickerEntries& entries);
// The entry after a move of `delta` cells from `entry` (±1 for Left/Right, ±8 for Up/Down).
int WalkPickerEntry(int entry, int delta, const PickerEntries& entries);

struct PickerLayout {
    CPaneRect automatic; // empty when hidden
    CPaneRect grid;
    CPaneRect moreColors;
    int width = 0; // of the window
    int height = 0;
    int rows = 0;
};
// `textWidth` and `textHeight`: the larger extents of the two entry texts.
PickerLayout LayoutPicker(int textWidth, int textHeight, const PickerEntries& entries, int edgeX,
                          int edgeY);
// The cell rectangle of a palette index inside the grid.
CPaneRect PickerCellRect(const PickerLayout& layout, int index);
// The entry under a point of the popup's client area.
int PickerEntryAt(const PickerLayout& layout, const PickerEntries& entries, int x, int y);

// Top-left corner of the popup: below the button's bottom-left corner, pushed back onto the
// monitor at the right and left, above the button when it would pass the bottom.
void PlacePicker(const CPaneRect& button, int width, int height, const CPaneRect& monitor, int& x,
                 int& y);
