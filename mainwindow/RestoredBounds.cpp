/*
 * Keeps restored sizes usable. The splitter position is clamped so that each pane keeps
 * LeastRestoredPane of the room beside the bar. The window's normal rectangle, after
 * PlacementForNextStart, is grown to at least 400 by 300, shrunk to the area and moved inside it.
 * Within does each clamp.
 */
#include "mainwindow/RestoredBounds.h"

#include <algorithm>

namespace {
constexpr int kLeastPane = 100;
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 300;

// `value` moved into [low, high]; with no such range, `low`.
int Within(int value, int low, int high) {
    // high < low happens when an item is larger than the area left for it; it then goes to the low
    // edge.
    return high < low ? low : std::min(std::max(value, low), high);
}
} // namespace

int LeastRestoredPane(int room) {
    if (room <= 0)
        return 0;
    // For room 996 the sixth is 166, so 166 is kept. For room 150, 100 exceeds half, so 75 is
    // kept.
    return std::min(std::max(kLeastPane, room / 6), room / 2);
}

int RestoredSplitterPos(int saved, int extent, int barWidth) {
    const int room = extent - std::max(barWidth, 0);
    // A window with no extent yet, or with a bar that fills it, keeps the saved value unclamped.
    if (extent <= 0 || room <= 0)
        return saved;
    const int least = LeastRestoredPane(room);
    // For extent 1000, bar 4 and saved 950, room is 996, least is 166 and the result is 830.
    return Within(saved, least, room - least);
}

WindowPlacementValues RestoredPlacement(const WindowPlacementValues& saved,
                                        const PlacementArea& area) {
    WindowPlacementValues shown = PlacementForNextStart(saved);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // With an empty area the placement is returned with only PlacementForNextStart applied.
    if (areaWidth <= 0 || areaHeight <= 0)
        return shown;
    const int width = std::min(std::max(shown.right - shown.left, kLeastWidth), areaWidth);
    const int height = std::min(std::max(shown.bottom - shown.top, kLeastHeight), areaHeight);
    // The size is fixed first, so moving cannot shrink it: left -500 in a 1920-wide area with
    // width 400 becomes 0.
    shown.left = Within(shown.left, area.left, area.right - width);
    shown.top = Within(shown.top, area.top, area.bottom - height);
    shown.right = shown.left + width;
    shown.bottom = shown.top + height;
    return shown;
}
