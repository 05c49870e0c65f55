#pragma once
// Sizes of the owner-drawn items of flat menus. Pure: the caller measures the text with the
// menu font and passes the metrics in.

struct FlatMenuItemSize {
    int width = 0;
    int height = 0;
};
// A separator is 5 high; an item is |font height| + 8 high and as wide as its text plus two
// image columns, less the system check width, plus 14.
FlatMenuItemSize MeasureFlatMenuItemSize(bool separator, int textWidth, int menuFontHeight,
                                         int imageColumnWidth, int menuCheckWidth);
