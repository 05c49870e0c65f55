#include "controls/TabLayout.h"

#include <gtest/gtest.h>

namespace {
// Tabs of text only whose natural widths (3 + text + 2 × 4 + 3) are the given ones.
TabLayoutInput Row(std::vector<int> widths, int clientWidth, unsigned style = 0, int sel = -1) {
    TabLayoutInput in;
    in.client = {0, 0, clientWidth, 24};
    in.style = style;
    in.selected = sel;
    for (int w : widths) {
        TabMeasure t;
        t.hasText = true;
        t.textWidth = t.selectedTextWidth = w - 14;
        in.tabs.push_back(t);
    }
    return in;
}
std::vector<int> Widths(const TabLayoutResult& r) {
    std::vector<int> w;
    for (const LayoutRect& t : r.tabs)
        w.push_back(t.Width());
    return w;
}
} // namespace

TEST(TabLayout, NaturalWidths) {
    TabMetrics m;
    TabMeasure text{false, true, 50, 56};
    TabMeasure image{true, false, 0, 0};
    TabMeasure both{true, true, 50, 56};
    EXPECT_EQ(NaturalTabWidth(text, false, 16, m), 3 + 50 + 8 + 3);
    EXPECT_EQ(NaturalTabWidth(text, true, 16, m), 3 + 56 + 8 + 3); // the selected font
    EXPECT_EQ(NaturalTabWidth(image, false, 16, m), 3 + 16 + 3);
    EXPECT_EQ(NaturalTabWidth(both, false, 16, m), 3 + 16 + 50 + 8 + 3);
}

TEST(TabLayout, SqueezeWithoutScrollButtons) {
    TabMetrics m;
    struct Case {
        const char* what;
        std::vector<int> natural;
        int client, selected;
        std::vector<int> expected;
    } cases[] = {
        // The selected tab keeps its 100; the others share 250 − 100 − 10 = 140 in proportion.
        {"four of 100 in 250", {100, 100, 100, 100}, 250, 0, {100, 47, 47, 47}},
        {"proportional", {100, 80, 120, 100}, 250, 0, {100, 37, 56, 47}},
        // Narrowest share (40 × 140/300 = 18.7) below 22: equal shares of 140 / 3.
        {"equal shares", {100, 40, 200, 60}, 250, 0, {100, 46, 46, 46}},
        // 22 × 3 ≥ room 30: everybody, the selected tab too, gets (140 − 10) / 4.
        {"no room left", {110, 100, 100, 100}, 150, 0, {35, 35, 35, 35}},
        {"fits: natural", {60, 60}, 250, 1, {60, 60}},
        {"no selection: natural", {100, 100, 100}, 100, -1, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        TabLayoutResult r = LayoutTabs(Row(c.natural, c.client, 0, c.selected), m);
        EXPECT_EQ(Widths(r), c.expected) << c.what;
        ASSERT_FALSE(r.tabs.empty());
        EXPECT_EQ(r.tabs.front().left, 5) << c.what;
        for (size_t i = 1; i < r.tabs.size(); ++i)
            EXPECT_EQ(r.tabs[i].left, r.tabs[i - 1].right) << c.what;
        EXPECT_EQ(r.scrollOffset, 0);
    }
}

TEST(TabLayout, ButtonsAndItemsArea) {
    TabMetrics m;
    // Close button: 15 × 15 at the right end, vertically centred.
    TabLayoutResult close = LayoutTabs(Row({50}, 300, kTabCloseButton), m);
    EXPECT_EQ(close.closeButton, (LayoutRect{285, 4, 300, 19}));
    EXPECT_EQ(close.itemsArea.right, 285);
    // Scroll buttons without close: 2 pixels in from the right (3 with tabs at the bottom).
    TabLayoutResult top = LayoutTabs(Row({50}, 300, kTabScrollButtons), m);
    EXPECT_EQ(top.scrollRightButton, (LayoutRect{283, 4, 298, 19}));
    EXPECT_EQ(top.scrollLeftButton, (LayoutRect{268, 4, 283, 19}));
    EXPECT_EQ(top.itemsArea.right, 268);
    TabLayoutResult bottom = LayoutTabs(Row({50}, 300, kTabScrollButtons | kTabsAtBottom), m);
    EXPECT_EQ(bottom.scrollRightButton, (LayoutRect{282, 6, 297, 21}));
    // With the close button the scroll buttons sit right against it.
    TabLayoutResult both = LayoutTabs(Row({50}, 300, kTabScrollButtons | kTabCloseButton), m);
    EXPECT_EQ(both.scrollRightButton.right, 285);
    EXPECT_EQ(both.itemsArea.right, 255);
    // An items area of 14 pixels or less gets no scroll buttons.
    TabLayoutResult narrow = LayoutTabs(Row({50}, 14, kTabScrollButtons), m);
    EXPECT_TRUE(narrow.scrollRightButton.IsEmpty());
}

TEST(TabLayout, ScrollingKeepsNaturalWidthsAndTheLastTabInView) {
    TabMetrics m;
    // Last tab already visible: the offset stays 0, nothing to scroll.
    TabLayoutResult fits = LayoutTabs(Row({60, 60}, 300, kTabScrollButtons, 0), m);
    EXPECT_EQ(fits.scrollOffset, 0);
    EXPECT_FALSE(fits.canScrollLeft);
    EXPECT_FALSE(fits.canScrollRight);

    // Five tabs of 100 (row 5..505) in an items area ending at 268.
    TabLayoutInput in = Row({100, 100, 100, 100, 100}, 300, kTabScrollButtons, 0);
    TabLayoutResult r = LayoutTabs(in, m);
    EXPECT_EQ(Widths(r), (std::vector<int>{100, 100, 100, 100, 100}));
    EXPECT_TRUE(r.canScrollRight);
    EXPECT_FALSE(r.canScrollLeft);
    EXPECT_EQ(LowestScrollOffset(r, m), 268 - 5 - 505);

    // Steps of 40 until the last tab is in view, then no further.
    std::vector<int> offsets;
    int offset = 0;
    for (int i = 0; i < 10; ++i) {
        in.scrollOffset = offset;
        r = LayoutTabs(in, m);
        int next = ScrollOffsetStep(r, m, true);
        if (next == offset)
            break;
        offsets.push_back(offset = next);
    }
    EXPECT_EQ(offsets, (std::vector<int>{-40, -80, -120, -160, -200, -240, -242}));
    in.scrollOffset = offset;
    r = LayoutTabs(in, m);
    EXPECT_TRUE(r.canScrollLeft);
    EXPECT_FALSE(r.canScrollRight);
    EXPECT_EQ(ScrollOffsetStep(r, m, false), -202);

    // A wider strip raises an offset that scrolled too far, never above 0.
    in.client.right = 400;
    r = LayoutTabs(in, m);
    EXPECT_EQ(r.scrollOffset, 368 - 5 - 505);
    in.client.right = 900;
    EXPECT_EQ(LayoutTabs(in, m).scrollOffset, 0);

    // Bringing a tab into view: the first tab after scrolling to the end.
    in.client.right = 300;
    in.scrollOffset = -242;
    r = LayoutTabs(in, m);
    EXPECT_EQ(ScrollTabIntoView(r, m, 0), 0);
    in.scrollOffset = 0;
    r = LayoutTabs(in, m);
    EXPECT_EQ(ScrollTabIntoView(r, m, 3), 268 - 5 - 405);
}

TEST(TabLayout, FilterStripOverlapsAndWidensTheSelection) {
    TabMetrics m = FilterTabMetrics();
    TabLayoutInput in;
    in.client = {0, 0, 300, 14};
    in.selected = 1;
    in.tabs = {{false, true, 20, 20}, {false, true, 40, 40}, {false, true, 30, 30}};
    TabLayoutResult r = LayoutFilterTabs(in, m);
    ASSERT_EQ(r.tabs.size(), 3u);
    EXPECT_EQ(r.tabs[0], (LayoutRect{5, 0, 43, 14}));
    EXPECT_EQ(r.tabs[1], (LayoutRect{37 - 3, 0, 95 + 3, 14}));
    EXPECT_EQ(r.tabs[2], (LayoutRect{89, 0, 137, 14}));
}

TEST(TabLayout, HitTestAndHeights) {
    TabMetrics m;
    TabLayoutInput in = Row({100, 100, 100, 100, 100}, 300, kTabScrollButtons | kTabCloseButton, 0);
    in.scrollOffset = -40;
    TabLayoutResult r = LayoutTabs(in, m);
    unsigned flags = 0;
    EXPECT_EQ(HitTestTabs(r, 70, 10, &flags), 1); // 70 + 40 lies in tab 1 (105..205)
    EXPECT_EQ(flags, kTabHitOnItem);
    EXPECT_EQ(HitTestTabs(r, 290, 10, &flags), -1);
    EXPECT_EQ(flags, kTabHitClose);
    EXPECT_EQ(HitTestTabs(r, r.scrollRightButton.left + 1, 10, &flags), -1);
    EXPECT_EQ(flags, kTabHitScrollRight);
    EXPECT_EQ(HitTestTabs(r, r.scrollLeftButton.left + 1, 10, &flags), -1);
    EXPECT_EQ(flags, kTabHitScrollLeft);
    in.scrollOffset = 0;
    r = LayoutTabs(in, m);
    EXPECT_EQ(HitTestTabs(r, 2, 10, &flags), -1); // the left margin
    EXPECT_EQ(flags, kTabHitNowhere);

    EXPECT_EQ(TabAreaHeight(11), 24);
    EXPECT_EQ(TabAreaHeight(13), 24 + (28 - 24) / 2);
    EXPECT_EQ(TabAreaHeight(22), 36);
    EXPECT_EQ(TabTextTopOffset(-11), 0);
    EXPECT_EQ(TabTextTopOffset(13), -12);
}
