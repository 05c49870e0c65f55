/*
 * Sizes owner-drawn flat menu items: text 80, image column 20, check 15 and font height -12 give
 * 119 by 20.
 */
#include "controls/FlatMenuMetrics.h"

#include <cstdlib>

FlatMenuItemSize MeasureFlatMenuItemSize(bool separator, int textWidth, int menuFontHeight,
                                         int imageColumnWidth, int menuCheckWidth) {
    if (separator)
        return {0, 5};
    return {textWidth + 2 * imageColumnWidth - menuCheckWidth + 14, std::abs(menuFontHeight) + 8};
}
