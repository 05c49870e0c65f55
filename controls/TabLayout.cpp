/*
 * Lays out a tab strip in stages: LayoutButtons carves the close and scroll buttons off the right
 * of the client area, LayoutTabs or LayoutFilterTabs places the tab rectangles in unscrolled strip
 * coordinates, and UpdateScrollFlags clamps the scroll offset against them. The scroll helpers and
 * HitTestTabs take a finished TabLayoutResult and apply scrollOffset themselves. Without scroll
 * buttons, a row that is too wide is squeezed instead of scrolled.
 */
#include "controls/TabLayout.h"

#include "controls/LookColors.h"

#include <algorithm>
#include <cmath>

TabMetrics FilterTabMetrics() {
    TabMetrics m;
    m.textGap = 9;
    m.itemGap = -6;
    return m;
}

int NaturalTabWidth(const TabMeasure& tab, bool selected, int imageWidth, const TabMetrics& m) {
    // itemGap counts on both outer sides; with default metrics a 16-pixel image and a 40-pixel
    // text give 6 + 16 + 40 + 8 = 70.
    int width = 2 * m.itemGap;
    if (tab.hasImage)
        width += imageWidth;
    if (tab.hasText)
        width += (selected ? tab.selectedTextWidth : tab.textWidth) + 2 * m.textGap;
    return width;
}

namespace {

// Buttons and the items area; the tab rectangles are left to the caller.
TabLayoutResult LayoutButtons(const TabLayoutInput& in) {
    TabLayoutResult r;
    r.itemsArea = in.client;
    // A positive input offset is cut to 0 here; UpdateScrollFlags bounds it from below once the
    // tabs are placed.
    r.scrollOffset = std::min(in.scrollOffset, 0);
    const LayoutRect& c = in.client;
    const bool bottom = (in.style & kTabsAtBottom) != 0;
    if (in.style & kTabCloseButton) {
        // The close button is 15 square, centred vertically at the right edge.
        int top = (c.top + c.bottom - 15) / 2;
        r.closeButton = {c.right - 15, top, c.right, top + 15};
        r.itemsArea.right = r.closeButton.left;
    }
    // Scroll buttons need more than 14 pixels of items area; the 30-wide pair sits 2 (or 3 at the
    // bottom) pixels in from the edge when there is no close button, and 2 pixels lower for strips
    // at the bottom.
    if ((in.style & kTabScrollButtons) && r.itemsArea.Width() > 14) {
        int right = r.itemsArea.right;
        if (!(in.style & kTabCloseButton))
            right -= bottom ? 3 : 2;
        int top = (c.top + c.bottom + 4 * (bottom ? 1 : 0) - 16) / 2;
        r.scrollRightButton = {right - 15, top, right, top + 15};
        r.scrollLeftButton = {right - 30, top, right - 15, top + 15};
        r.itemsArea.right = r.scrollLeftButton.left;
    }
    return r;
}

void PlaceInRow(TabLayoutResult& r, const LayoutRect& client, const std::vector<int>& widths,
                int start) {
    int x = start;
    r.tabs.clear();
    for (int w : widths) {
        r.tabs.push_back({x, client.top, x + w, client.bottom});
        x += w;
    }
}

void UpdateScrollFlags(TabLayoutResult& r, const TabMetrics& m, bool scrolling) {
    if (!scrolling || r.tabs.empty()) {
        r.scrollOffset = 0;
        r.canScrollLeft = r.canScrollRight = false;
        return;
    }
    // The offset is kept between the lowest that still shows the last tab with its margin and 0.
    r.scrollOffset = std::max(r.scrollOffset, LowestScrollOffset(r, m));
    r.scrollOffset = std::min(r.scrollOffset, 0);
    r.canScrollLeft = r.scrollOffset < 0;
    r.canScrollRight = r.tabs.back().right + r.scrollOffset > r.itemsArea.right;
}

} // namespace

int LowestScrollOffset(const TabLayoutResult& layout, const TabMetrics& m) {
    if (layout.tabs.empty())
        return 0;
    // E.g. area right 300, margin 5, last tab right 400: −105, which puts the last tab's right
    // edge 5 pixels inside the area.
    return std::min(0, layout.itemsArea.right - m.margin - layout.tabs.back().right);
}

int ScrollOffsetStep(const TabLayoutResult& layout, const TabMetrics& m, bool toRight) {
    // Stepping right moves the tabs left, hence the negative step.
    int offset = layout.scrollOffset + (toRight ? -m.scrollStep : m.scrollStep);
    offset = std::max(offset, LowestScrollOffset(layout, m));
    return std::min(offset, 0);
}

int ScrollTabIntoView(const TabLayoutResult& layout, const TabMetrics& m, int index) {
    if (index < 0 || index >= static_cast<int>(layout.tabs.size()))
        return layout.scrollOffset;
    int offset = layout.scrollOffset;
    const LayoutRect& tab = layout.tabs[static_cast<size_t>(index)];
    // The left-edge test runs second, so a tab wider than the area ends up aligned by its left
    // edge.
    if (tab.right + offset > layout.itemsArea.right - m.margin)
        offset = layout.itemsArea.right - m.margin - tab.right;
    if (tab.left + offset < layout.itemsArea.left + m.margin)
        offset = layout.itemsArea.left + m.margin - tab.left;
    return std::min(offset, 0);
}

TabLayoutResult LayoutTabs(const TabLayoutInput& in, const TabMetrics& m) {
    TabLayoutResult r = LayoutButtons(in);
    const int count = static_cast<int>(in.tabs.size());
    std::vector<int> widths;
    int total = 0;
    for (int i = 0; i < count; ++i) {
        widths.push_back(
            NaturalTabWidth(in.tabs[static_cast<size_t>(i)], i == in.selected, in.imageWidth, m));
        total += widths.back();
    }
    const bool scrolling = (in.style & kTabScrollButtons) != 0;
    const int areaWidth = r.itemsArea.Width();
    // Squeezing happens only without scroll buttons, with a valid selection, and when the row plus
    // both margins overflows; the selected tab keeps its natural width when there is room.
    if (!scrolling && in.selected >= 0 && in.selected < count && total + 2 * m.margin > areaWidth) {
        const int selectedWidth = widths[static_cast<size_t>(in.selected)];
        const int others = count - 1;
        const int room = areaWidth - selectedWidth - 2 * m.margin;
        const int othersTotal = total - selectedWidth;
        // The narrowest an unselected tab may become.
        const int least = m.minTextWidth + 2 * m.itemGap + m.textGap;
        // If all other tabs together can get more than least each, they are scaled by room /
        // othersTotal, e.g. room 200 over 100 and 300 gives 50 and 150; when scaling would drop
        // the narrowest below least, all get an equal room / others instead.
        if (others > 0 && least * others < room && othersTotal > 0) {
            int narrowest = othersTotal;
            for (int i = 0; i < count; ++i)
                if (i != in.selected)
                    narrowest = std::min(narrowest, widths[static_cast<size_t>(i)]);
            const double ratio = static_cast<double>(room) / othersTotal;
            for (int i = 0; i < count; ++i) {
                if (i == in.selected)
                    continue;
                int& w = widths[static_cast<size_t>(i)];
                if (least > narrowest * ratio)
                    w = room / others;
                else
                    w = static_cast<int>(std::lround(w * ratio));
            }
        } else {
            // Otherwise every tab, the selected one included, gets an equal share of the area,
            // never negative.
            const int each = (areaWidth - 2 * m.margin) / count;
            for (int& w : widths)
                w = std::max(each, 0);
        }
    }
    PlaceInRow(r, in.client, widths, in.client.left + m.margin);
    UpdateScrollFlags(r, m, scrolling);
    return r;
}

TabLayoutResult LayoutFilterTabs(const TabLayoutInput& in, const TabMetrics& m) {
    TabLayoutResult r = LayoutButtons(in);
    int x = in.client.left + m.margin;
    for (size_t i = 0; i < in.tabs.size(); ++i) {
        const TabMeasure& t = in.tabs[i];
        int width = (static_cast<int>(i) == in.selected ? t.selectedTextWidth : t.textWidth) +
                    2 * m.textGap;
        LayoutRect tab{x, in.client.top, x + width, in.client.bottom};
        x = tab.right + m.itemGap; // the next slanted tab starts inside this one
        // Widening comes after x has advanced, so the selected tab overlaps both neighbours
        // without moving the tabs after it.
        if (static_cast<int>(i) == in.selected) {
            tab.left -= m.selectedWiden;
            tab.right += m.selectedWiden;
        }
        r.tabs.push_back(tab);
    }
    UpdateScrollFlags(r, m, (in.style & kTabScrollButtons) != 0);
    return r;
}

namespace {
// Empty rectangles, such as absent buttons, never contain a point; right and bottom are exclusive.
bool Contains(const LayoutRect& rc, int x, int y) {
    return !rc.IsEmpty() && x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}
} // namespace

int HitTestTabs(const TabLayoutResult& layout, int x, int y, unsigned* flags) {
    unsigned f = kTabHitNowhere;
    int hit = -1;
    // Tabs are tested only inside the items area, so a tab scrolled under the buttons or past the
    // edge is not hit there.
    if (Contains(layout.closeButton, x, y)) {
        f = kTabHitClose;
    } else if (Contains(layout.scrollRightButton, x, y)) {
        f = kTabHitScrollRight;
    } else if (Contains(layout.scrollLeftButton, x, y)) {
        f = kTabHitScrollLeft;
    } else if (Contains(layout.itemsArea, x, y)) {
        // Later tabs first: slanted tabs overlap their left neighbour.
        for (int i = static_cast<int>(layout.tabs.size()) - 1; i >= 0; --i) {
            LayoutRect tab = layout.tabs[static_cast<size_t>(i)];
            tab.left += layout.scrollOffset;
            tab.right += layout.scrollOffset;
            if (Contains(tab, x, y)) {
                hit = i;
                f = kTabHitOnItem;
                break;
            }
        }
    }
    if (flags)
        *flags = f;
    return hit;
}

int TabAreaHeight(int ascent) {
    // E.g. ascent 11: 24 × 11 / 11 = 24, giving 0 + 24 = 24; ascent 14: 336 / 11 = 30.5, rounded
    // to 31, giving 7 / 2 + 24 = 27.
    return (MulDivRound(24, ascent, 11) - 24) / 2 + 24;
}

int TabTextTopOffset(int fontHeight) {
    // Integer division truncates toward zero; e.g. font height 16 gives −27 / 2 = −13.
    return (-fontHeight - 11) / 2;
}
