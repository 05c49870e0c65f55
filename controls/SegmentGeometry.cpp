/*
 * Computes how far a segmented bar is filled and how wide each segment is, clamping the position
 * into range and returning the empty fill or a zero width for degenerate input.
 */
#include "controls/SegmentGeometry.h"

#include <cmath>

CSegmentFill ComputeSegmentFill(int position, int minimum, int maximum, int segments,
                                double segmentWidth) {
    CSegmentFill fill;
    if (maximum <= minimum || segments <= 0)
        return fill;
    if (position < minimum)
        position = minimum;
    if (position > maximum)
        position = maximum;
    const double d =
        static_cast<double>(position - minimum) / static_cast<double>(maximum - minimum) * segments;
    // d counts filled segments with a fraction; e.g. d 3.4 gives lastFull floor(3.4) − 1 = 2
    // (segments 0–2 full) and partial (3.4 − 1 − 2) = 0.4 of a segment width.
    fill.lastFull = static_cast<int>(std::floor(d)) - 1;
    fill.partial = (d - 1 - fill.lastFull) * segmentWidth;
    return fill;
}

double SegmentWidth(int clientWidth, int segments, int gap) {
    if (segments <= 0)
        return 0;
    const double width = static_cast<double>(clientWidth - segments * gap) / segments;
    return width > 0 ? width : 0;
}
