#pragma once
// Geometry of the program's property sheet (page list at the left, the page beside it, three
// buttons and two etched lines) and of an etched line inside its window. Pure functions.
#include "framework/SplitterGeometry.h"

// The page list is this wide unless a page title needs more.
constexpr int kSheetListWidth = 100;

struct SheetLayout {
    int width = 0;        // W: widest page + the list's width + 22
    int height = 0;       // H: tallest page (at least 10) + 40
    int windowHeight = 0; // H + the caption height
    CPaneRect page;       // its top-left corner; the size is the page's own
    CPaneRect list;
    CPaneRect ok, cancel, help;
    CPaneRect verticalLine, horizontalLine;
};
SheetLayout LayoutSheet(int widestPage, int tallestPage, int captionHeight,
                        int listWidth = kSheetListWidth);

// The line's rectangle inside a client area of `width` × `height`: vertical (full height,
// centred across) when narrower than tall, else horizontal.
CPaneRect EtchedLineRect(int width, int height, int halfThicknessVertical,
                         int halfThicknessHorizontal, bool* vertical);
