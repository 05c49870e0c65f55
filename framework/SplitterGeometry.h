#pragma once
// Geometry of the frame's client area: splitter positions, the rectangles of two split panes,
// a pane's title strip, the room left between the bars and the status-bar pane edges. Pure
// functions in portable code so the rules are tested without windows; the windows only apply
// the rectangles.
#include <vector>

struct CPaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const CPaneRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// LeftRight: the bar is vertical and the panes sit side by side; TopBottom: the bar is
// horizontal and the first pane is above the second.
enum class SplitOrientation { LeftRight, TopBottom };

struct SplitterMetrics {
    int barWidth = 4;
    int minFirst = 0;  // smallest extent of the first pane
    int minSecond = 0; // smallest extent of the second pane
};

// The extent along the split direction.
int SplitExtent(const CPaneRect& area, SplitOrientation orientation);

// The first pane's extent kept inside the area: at least minFirst, and leaving minSecond plus
// the bar for the second pane. When the area is too small for both minimums the first pane
// gives way first; the result is never negative nor past the area.
int ClampSplitterPos(int pos, int extent, const SplitterMetrics& metrics);

struct SplitRects {
    CPaneRect first;
    CPaneRect bar;
    CPaneRect second;
};
// The two panes and the bar for a (clamped) position.
SplitRects SplitPaneRects(const CPaneRect& area, SplitOrientation orientation, int pos,
                          const SplitterMetrics& metrics);

// Keeps the position proportional when the area changes size (old extent 0 keeps it as is).
int ScaleSplitterPos(int pos, int oldExtent, int newExtent);

// The position a proportional splitter shows: `pos` was chosen when the extent was
// `chosenExtent` (0: not known, taken as is), scaled to `extent` and clamped. Scaling always
// starts from the chosen position, so shrinking and growing back gives the same position.
int ProportionalSplitterPos(int pos, int chosenExtent, int extent, const SplitterMetrics& metrics);

// A position from a drag: where the pointer is minus where it grabbed the bar, clamped.
int DragSplitterPos(int pointer, int grabOffset, int extent, const SplitterMetrics& metrics);

// A pane container: the title strip on top (its height clipped to the area) and the client
// below it.
void SplitPaneTitle(const CPaneRect& area, int titleHeight, CPaneRect& title, CPaneRect& client);

// What the frame's view gets: the client rectangle less the bars on top and the status bar
// at the bottom (hidden bars count 0); never inverted.
CPaneRect FrameViewRect(const CPaneRect& client, int topBarsHeight, int statusHeight);

// Right edges of status-bar panes from their widths: every pane but the last keeps its width
// (shrinking from the right when the bar is too narrow), the last takes the rest and is -1
// ("to the end").
std::vector<int> StatusPaneEdges(const std::vector<int>& widths, int barWidth);
