#pragma once
// Widths of the item list's header items: the range a divider may be dragged in, and the fill
// mode that keeps the columns as wide as the list. Pure functions.
#include <vector>

struct CHeaderItemLimits {
    int width = 0;
    int minWidth = 0;
    int maxWidth = 0; // 0 or less: no maximum
    bool fixed = false;

    int Max() const { return maxWidth > 0 ? maxWidth : kNoMaximum; }
    static constexpr int kNoMaximum = 16384;
};

struct CWidthRange {
    int min = 0;
    int max = 0;
};

// The widths item `index` may take while its divider is dragged. In fill mode the items to its
// right keep their minimum widths and take no more than their maximum widths of `target`.
CWidthRange DividerRange(const std::vector<CHeaderItemLimits>& items, int index, bool fillMode,
                         int target);

// Fill mode: the widths that add up to `target` (at least the sum of the minimum widths).
// The resized item (or -1) keeps its width within its limits and the space left; the items
// after it share the rest in proportion to their widths; rounding is given or taken one pixel
// at a time. Fixed items keep their widths.
std::vector<int> FitHeaderWidths(const std::vector<CHeaderItemLimits>& items, int resized,
                                 int target);

// A width within an item's limits.
int ClampHeaderWidth(const CHeaderItemLimits& item, int width);
