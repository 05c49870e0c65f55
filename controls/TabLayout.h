#pragma once
// Geometry of a tab strip: the widths of the tabs from their measured texts, how a row that
// does not fit is squeezed or scrolled, and where the close and scroll buttons go. Pure
// functions: the strip measures its texts with its fonts and hands the widths in, so the
// rules are tested with made-up measurements.
#include "framework/SplitterGeometry.h"

#include <vector>

using LayoutRect = CPaneRect;

// Strip style bits (the strip window's style).
constexpr unsigned kTabScrollButtons = 0x0001;
constexpr unsigned kTabsAtBottom = 0x0002;
constexpr unsigned kTabCloseButton = 0x0008;
constexpr unsigned kTabHotTrack = 0x0040;
constexpr unsigned kTabBoldSelected = 0x2000;
constexpr unsigned kTabToolTips = 0x4000;

struct TabMetrics {
    int textGap = 4; // each side of the text
    int itemGap = 3; // before and after image and text
    int selectedWiden = 3;
    int margin = 5; // left and right of the row
    int minTextWidth = 12;
    int scrollStep = 40;
};
// The slanted tabs of the item-list filter strip.
TabMetrics FilterTabMetrics();

struct TabMeasure {
    bool hasImage = false;
    bool hasText = false;
    int textWidth = 0;         // in the normal font
    int selectedTextWidth = 0; // in the selected font
};

// Item gap + image + text with its gaps + item gap.
int NaturalTabWidth(const TabMeasure& tab, bool selected, int imageWidth, const TabMetrics& m);

struct TabLayoutInput {
    LayoutRect client;
    unsigned style = 0;
    int imageWidth = 16;
    int selected = -1;
    int scrollOffset = 0; // 0 or negative
    std::vector<TabMeasure> tabs;
};

struct TabLayoutResult {
    LayoutRect itemsArea;
    LayoutRect closeButton;       // empty without the close button
    LayoutRect scrollRightButton; // empty without scroll buttons
    LayoutRect scrollLeftButton;
    std::vector<LayoutRect> tabs; // strip coordinates, before scrolling
    int scrollOffset = 0;
    bool canScrollLeft = false;
    bool canScrollRight = false;
};

TabLayoutResult LayoutTabs(const TabLayoutInput& input, const TabMetrics& metrics);
// The filter strip's own layout: text + 2 × 9 wide, overlapping by 6, the selected tab
// widened by 3 on each side.
TabLayoutResult LayoutFilterTabs(const TabLayoutInput& input, const TabMetrics& metrics);

// The smallest scroll offset that still shows the last tab (never above 0).
int LowestScrollOffset(const TabLayoutResult& layout, const TabMetrics& metrics);
// One scroll step to the right (negative direction) or the left, kept in range.
int ScrollOffsetStep(const TabLayoutResult& layout, const TabMetrics& metrics, bool toRight);
// The offset after bringing one tab, with the margin beside it, into the items area.
int ScrollTabIntoView(const TabLayoutResult& layout, const TabMetrics& metrics, int index);

// Hit-test flags.
constexpr unsigned kTabHitNowhere = 1;
constexpr unsigned kTabHitOnItem = 6;
constexpr unsigned kTabHitClose = 16;
constexpr unsigned kTabHitScrollRight = 32;
constexpr unsigned kTabHitScrollLeft = 64;
int HitTestTabs(const TabLayoutResult& layout, int x, int y, unsigned* flags);

// Height of a tabbed window's tab area from the strip font's ascent (24 for an 11-pixel font).
int TabAreaHeight(int ascent);
// Vertical offset of tab texts: (−font height − 11) / 2.
int TabTextTopOffset(int fontHeight);
