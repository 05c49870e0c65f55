/*
 * Pure integer geometry for the frame: splitter positions are clamped by ClampSplitterPos, which
 * SplitPaneRects, ProportionalSplitterPos and DragSplitterPos all pass through before any
 * rectangle is built. The remaining helpers cut title strips, the view between the bars and
 * status-bar pane edges, and each keeps its results from becoming inverted.
 */
#include "framework/SplitterGeometry.h"

#include <algorithm>

// A negative extent (an inverted area) counts as 0.
int SplitExtent(const CPaneRect& area, SplitOrientation orientation) {
    int extent = orientation == SplitOrientation::LeftRight ? area.Width() : area.Height();
    return std::max(extent, 0);
}

// Example: extent 100, bar 4, minFirst 30, minSecond 80 gives highest 16. A pos of 50 becomes 16,
// is raised to 30, then drops back to 16. The first pane ends up below its minimum so the second
// keeps its 80.
int ClampSplitterPos(int pos, int extent, const SplitterMetrics& metrics) {
    extent = std::max(extent, 0);
    // A bar wider than the area is cut to the area.
    int bar = std::clamp(metrics.barWidth, 0, extent);
    int highest = extent - bar - std::max(metrics.minSecond, 0);
    pos = std::min(pos, highest);
    pos = std::max(pos, std::max(metrics.minFirst, 0));
    // Too small for both minimums: the second pane's minimum wins, then the area's bounds.
    pos = std::min(pos, highest);
    // When minSecond alone exceeds the room (highest negative) this final clamp yields 0.
    return std::clamp(pos, 0, extent - bar);
}

SplitRects SplitPaneRects(const CPaneRect& area, SplitOrientation orientation, int pos,
                          const SplitterMetrics& metrics) {
    int extent = SplitExtent(area, orientation);
    int bar = std::clamp(metrics.barWidth, 0, extent);
    pos = ClampSplitterPos(pos, extent, metrics);
    SplitRects r;
    // Copying the area keeps the cross-direction edges; only the edges along the split are set
    // below.
    r.first = r.bar = r.second = area;
    if (orientation == SplitOrientation::LeftRight) {
        r.first.right = area.left + pos;
        r.bar.left = r.first.right;
        r.bar.right = r.bar.left + bar;
        r.second.left = r.bar.right;
        // Guards against an area narrower than the bar, where the second pane would otherwise
        // invert.
        r.second.right = std::max(area.right, r.second.left);
    } else {
        r.first.bottom = area.top + pos;
        r.bar.top = r.first.bottom;
        r.bar.bottom = r.bar.top + bar;
        r.second.top = r.bar.bottom;
        r.second.bottom = std::max(area.bottom, r.second.top);
    }
    return r;
}

int ScaleSplitterPos(int pos, int oldExtent, int newExtent) {
    if (oldExtent <= 0 || newExtent < 0)
        return pos;
    // Widened to 64 bits so pos × newExtent cannot overflow; division truncates. Example: pos 30,
    // old 100, new 250 gives 75.
    return static_cast<int>(static_cast<long long>(pos) * newExtent / oldExtent);
}

int ProportionalSplitterPos(int pos, int chosenExtent, int extent, const SplitterMetrics& metrics) {
    return ClampSplitterPos(ScaleSplitterPos(pos, chosenExtent, extent), extent, metrics);
}

int DragSplitterPos(int pointer, int grabOffset, int extent, const SplitterMetrics& metrics) {
    return ClampSplitterPos(pointer - grabOffset, extent, metrics);
}

void SplitPaneTitle(const CPaneRect& area, int titleHeight, CPaneRect& title, CPaneRect& client) {
    // The title cannot be taller than the area, so the client is at worst empty.
    int height = std::clamp(titleHeight, 0, std::max(area.Height(), 0));
    title = client = area;
    title.bottom = area.top + height;
    client.top = title.bottom;
    client.bottom = std::max(client.bottom, client.top);
}

CPaneRect FrameViewRect(const CPaneRect& client, int topBarsHeight, int statusHeight) {
    CPaneRect view = client;
    view.top = client.top + std::max(topBarsHeight, 0);
    view.bottom = client.bottom - std::max(statusHeight, 0);
    if (view.bottom < view.top)
        view.bottom = view.top;
    if (view.right < view.left)
        view.right = view.left;
    return view;
}

// Example: widths {100, 50, 70}, barWidth 120. The running edges are 100 and 150, since the last
// width is never read. From the right, 150 is cut to 120, and 100 stays because it is under that
// limit. The result is {100, 120, -1}.
std::vector<int> StatusPaneEdges(const std::vector<int>& widths, int barWidth) {
    std::vector<int> edges;
    if (widths.empty())
        return edges;
    int right = 0;
    for (size_t i = 0; i + 1 < widths.size(); ++i) {
        right += std::max(widths[i], 0);
        edges.push_back(right);
    }
    // Too narrow: the fixed panes give up room from the right so the last keeps a sliver.
    int limit = std::max(barWidth, 0);
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
        if (*it > limit)
            *it = limit;
        // Each edge becomes the limit for the one on its left, so edges never decrease.
        limit = *it;
    }
    edges.push_back(-1);
    return edges;
}
