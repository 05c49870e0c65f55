/*
 * Computes header item widths without any window. MinOf and MaxOf give a fixed item its current
 * width as both limits, so clamping and settling never move it. DividerRange bounds a drag, and
 * FitHeaderWidths spreads a target width over the items; both keep the items to the right of the
 * change within their limits.
 */
#include "controls/HeaderFit.h"

#include <algorithm>

namespace {

int MinOf(const CHeaderItemLimits& item) {
    return item.fixed ? item.width : item.minWidth;
}
int MaxOf(const CHeaderItemLimits& item) {
    return item.fixed ? item.width : item.Max();
}

} // namespace

int ClampHeaderWidth(const CHeaderItemLimits& item, int width) {
    // When the minimum exceeds the maximum, the minimum wins.
    return std::max(MinOf(item), std::min(width, MaxOf(item)));
}

CWidthRange DividerRange(const std::vector<CHeaderItemLimits>& items, int index, bool fillMode,
                         int target) {
    const CHeaderItemLimits& item = items[static_cast<std::size_t>(index)];
    CWidthRange range{MinOf(item), MaxOf(item)};
    if (!fillMode)
        return range;
    int before = 0, restMin = 0, restMax = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) < index)
            before += items[i].width;
        else if (static_cast<int>(i) > index) {
            restMin += MinOf(items[i]);
            restMax += MaxOf(items[i]);
        }
    }
    // Target 300 with 100 before the item, and the rest taking 50 to 120, leaves 200, so the item
    // may be 80 to 150. If the bounds cross, the range collapses to its minimum.
    int space = target - before;
    range.max = std::min(range.max, space - restMin);
    range.min = std::max(range.min, space - restMax);
    if (range.max < range.min)
        range.max = range.min;
    return range;
}

std::vector<int> FitHeaderWidths(const std::vector<CHeaderItemLimits>& items, int resized,
                                 int target) {
    std::vector<int> widths;
    int minSum = 0;
    for (const CHeaderItemLimits& item : items) {
        widths.push_back(ClampHeaderWidth(item, item.width));
        minSum += MinOf(item);
    }
    if (items.empty())
        return widths;
    target = std::max(target, minSum);
    std::size_t first = 0;
    int left = target;
    if (resized >= 0 && static_cast<std::size_t>(resized) < items.size()) {
        // Items before the resized one keep their widths; it takes what fits.
        for (int i = 0; i < resized; ++i)
            left -= widths[static_cast<std::size_t>(i)];
        int restMin = 0;
        for (std::size_t i = static_cast<std::size_t>(resized) + 1; i < items.size(); ++i)
            restMin += MinOf(items[i]);
        int& own = widths[static_cast<std::size_t>(resized)];
        // The resized item may shrink so the later items keep their minimums, but it never grows
        // past the width it came with.
        own = ClampHeaderWidth(items[static_cast<std::size_t>(resized)],
                               std::min(own, left - restMin));
        left -= own;
        first = static_cast<std::size_t>(resized) + 1;
    }
    // Reached only when the resized item is the last one, since -1 leaves first at 0.
    if (first >= items.size()) {
        // Nothing after the resized item: it takes the difference itself.
        left = target;
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            left -= widths[i];
        first = items.size() - 1;
    }
    long current = 0;
    // Each width counts as at least 1, so zero-width items still get a share and the sum is never
    // zero. Left 300 over widths 100 and 50 gives 200 and 100.
    for (std::size_t i = first; i < items.size(); ++i)
        current += std::max(1, widths[i]);
    for (std::size_t i = first; i < items.size(); ++i) {
        long share = current > 0 ? static_cast<long>(left) * std::max(1, widths[i]) / current : 0;
        widths[i] = ClampHeaderWidth(items[i], static_cast<int>(share));
    }
    // Rounding and limits: one pixel at a time to items that can still grow or shrink; first
    // those after the resized item, then the ones before it, the resized item last of all.
    int sum = 0;
    for (int w : widths)
        sum += w;
    // Each round moves every movable item one pixel toward the target, stopping when the sum
    // matches or no item could move.
    auto settle = [&](std::size_t from, std::size_t to, int skip) {
        bool moved = true;
        while (sum != target && moved) {
            moved = false;
            for (std::size_t i = from; i < to && sum != target; ++i) {
                if (static_cast<int>(i) == skip)
                    continue;
                if (sum < target && widths[i] < MaxOf(items[i])) {
                    ++widths[i];
                    ++sum;
                    moved = true;
                } else if (sum > target && widths[i] > MinOf(items[i])) {
                    --widths[i];
                    --sum;
                    moved = true;
                }
            }
        }
    };
    settle(first, items.size(), resized);
    settle(0, items.size(), resized);
    settle(0, items.size(), -1);
    return widths;
}
