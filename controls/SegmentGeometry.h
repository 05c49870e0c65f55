#pragma once
// Where a segmented progress bar is filled: the segments up to `lastFull` (−1 for none) are
// full, and `partial` pixels of the next one. Pure arithmetic, so the bar's drawing is tested
// without a window.
struct CSegmentFill {
    int lastFull = -1;
    double partial = 0;
};

CSegmentFill ComputeSegmentFill(int position, int minimum, int maximum, int segments,
                                double segmentWidth);
// The width of one segment of a bar `clientWidth` wide with `gap` pixels after each segment.
double SegmentWidth(int clientWidth, int segments, int gap);
