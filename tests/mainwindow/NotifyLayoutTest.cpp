// The new-items window's geometry with made-up text sizes: the last five entries, the 450-pixel
// cap, the minimum height, titles under their line, the icon, hit tests and the line text.
#include "mainwindow/NotifyLayout.h"

#include <gtest/gtest.h>

namespace {

// Bold text: 8 pixels a character, 14 high; normal: 6 a character, 12 high.
NotifyTextSize Measure(const std::string& text, bool bold) {
    const int n = static_cast<int>(text.size());
    return bold ? NotifyTextSize{8 * n, 14} : NotifyTextSize{6 * n, 12};
}

// Builds an entry from its line, its item titles and the more flag; with the flag set, a more row
// 14 high follows the titles, as the first entry in TitlesUnderTheirLineAndMore shows.
NotifyEntryText Entry(const std::string& line, std::vector<std::string> titles = {},
                      bool more = false) {
    return NotifyEntryText{line, std::move(titles), more};
}

} // namespace

TEST(NotifyLayout, OneShortEntryHasTheMinimumHeight) {
    // The line is measured bold, so ten characters give 80 by 14, and the window adds 30 to that
    // width.
    const NotifyLayout layout = LayoutNotifyEntries({Entry("0123456789")}, false, Measure, 0, 0);
    ASSERT_EQ(layout.places.size(), 1u);
    EXPECT_EQ(layout.places[0].line, (CPaneRect{0, 0, 80, 14}));
    EXPECT_EQ(layout.width, 80 + 30);
    // That sum is below the window's minimum, so the height is raised to 60.
    EXPECT_EQ(layout.height, 60); // 14 + 5 + 5 + 30 = 54
}

TEST(NotifyLayout, OnlyTheLastFiveEntriesShow) {
    std::vector<NotifyEntryText> entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back(Entry("column " + std::to_string(i)));
    // Of seven entries the last five stay, so firstShown is 7 - 5 = 2; each shown line is 14 high
    // with 5 and 5 after it, a step of 24.
    const NotifyLayout layout = LayoutNotifyEntries(entries, false, Measure, 0, 0);
    EXPECT_EQ(layout.firstShown, 2u);
    ASSERT_EQ(layout.places.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(layout.places[i].line.top, static_cast<int>(i) * 24);
    EXPECT_EQ(layout.height, 5 * 24 + 30);
    std::size_t entry = 0;
    int item = 0;
    // y = 98 falls in the fifth shown line (96 to 110), which maps back to entry 2 + 4 = 6; item
    // -1 means the line itself was hit.
    ASSERT_TRUE(HitTestNotify(layout, false, 3, 24 * 4 + 2, entry, item));
    EXPECT_EQ(entry, 6u);
    EXPECT_EQ(item, -1);
}

TEST(NotifyLayout, LinesCountAtMost450Pixels) {
    const std::string longTitle(100, 'x'); // 800 pixels bold, 600 normal
    // The line would be 800 wide bold and the title 600 normal; both are cut to 450, and the title
    // starts at the text left of 15, 5 below the line's bottom of 14.
    const NotifyLayout layout =
        LayoutNotifyEntries({Entry(longTitle, {longTitle})}, true, Measure, 0, 0);
    ASSERT_EQ(layout.places.size(), 1u);
    EXPECT_EQ(layout.places[0].line.Width(), 450);
    EXPECT_EQ(layout.places[0].items[0], (CPaneRect{15, 19, 465, 33}));
    // The window is the title's right edge, 465, plus the same 30.
    EXPECT_EQ(layout.width, 465 + 30);
}

TEST(NotifyLayout, TitlesUnderTheirLineAndMore) {
    const NotifyLayout layout = LayoutNotifyEntries(
        {Entry("first", {"a", "bb"}, true), Entry("second", {"c"})}, true, Measure, 0, 0);
    ASSERT_EQ(layout.places.size(), 2u);
    const NotifyEntryPlace& first = layout.places[0];
    EXPECT_EQ(first.line, (CPaneRect{0, 0, 40, 14}));
    ASSERT_EQ(first.items.size(), 2u);
    // Titles are measured normal but each row is 14 high here: "a" spans 15 to 21 from y 19, "bb"
    // follows at 33 and the more row at 47.
    EXPECT_EQ(first.items[0], (CPaneRect{15, 19, 21, 33}));
    EXPECT_EQ(first.items[1], (CPaneRect{15, 33, 27, 47}));
    EXPECT_EQ(first.more.top, 47);
    EXPECT_EQ(first.more.bottom, 61);
    const NotifyEntryPlace& second = layout.places[1];
    EXPECT_EQ(second.line.top, 66); // 61 + 5 after the entry
    // 85 = 66 + 14 + 5: the second line's title sits under it the same way.
    EXPECT_EQ(second.items[0].top, 85);
    // The last title ends at 99, then 5 after the entry and 30 for the window.
    EXPECT_EQ(layout.height, 85 + 14 + 5 + 30);

    std::size_t entry = 9;
    int item = 9;
    // (16, 34) lies in the rectangle of "bb", so entry 0 and item 1.
    ASSERT_TRUE(HitTestNotify(layout, true, 16, 34, entry, item));
    EXPECT_EQ(entry, 0u);
    EXPECT_EQ(item, 1);
    // Titles off: the item rectangles do not answer, the line does.
    EXPECT_FALSE(HitTestNotify(layout, false, 16, 34, entry, item));
    ASSERT_TRUE(HitTestNotify(layout, false, 1, 67, entry, item));
    EXPECT_EQ(entry, 1u);
    EXPECT_EQ(item, -1);
    // x = 300 is past the first line's right edge of 40, so nothing is hit.
    EXPECT_FALSE(HitTestNotify(layout, true, 300, 5, entry, item));
}

TEST(NotifyLayout, TitlesOffPlacesOnlyTheLines) {
    const NotifyLayout layout =
        LayoutNotifyEntries({Entry("first", {"a", "bb"}, true)}, false, Measure, 0, 0);
    EXPECT_TRUE(layout.places[0].items.empty());
    // With titles off, neither the titles nor the more row add height, so the one-line minimum of
    // 60 remains.
    EXPECT_EQ(layout.height, 60);
}

TEST(NotifyLayout, IconWidensTheWindow) {
    const NotifyLayout layout = LayoutNotifyEntries({Entry("0123456789")}, false, Measure, 32, 32);
    // The icon adds its width and a 5 gap; its height lifts the window only when above the text's
    // 60, as 90 does.
    EXPECT_EQ(layout.width, 80 + 30 + 32 + 5);
    EXPECT_EQ(layout.height, 60);
    const NotifyLayout tall = LayoutNotifyEntries({Entry("x")}, false, Measure, 32, 90);
    EXPECT_EQ(tall.height, 90);
    // Text starts at 15, or past the icon and its gap: 15 + 32 + 5 = 52.
    EXPECT_EQ(NotifyTextLeft(0), 15);
    EXPECT_EQ(NotifyTextLeft(32), 52);
}

TEST(NotifyLayout, NothingToShow) {
    EXPECT_TRUE(LayoutNotifyEntries({}, true, Measure, 32, 32).IsEmpty());
    // An entry whose line is empty counts as nothing to show.
    EXPECT_TRUE(LayoutNotifyEntries({Entry("")}, true, Measure, 0, 0).IsEmpty());
}

TEST(NotifyLayout, LineText) {
    const std::string format = "'%s' updated (new records:%d)";
    EXPECT_EQ(FormatNotifyLine(format, "News", 3), "'News' updated (new records:3)");
    // The column name goes in as text: its own %d and %s are not read as fields.
    EXPECT_EQ(FormatNotifyLine(format, "100%d %s", 7), "'100%d %s' updated (new records:7)");
    // The two fields may come in either order.
    EXPECT_EQ(FormatNotifyLine("%d new in %s", "A", 2), "2 new in A");
    // A format without fields comes back unchanged.
    EXPECT_EQ(FormatNotifyLine("no fields", "A", 2), "no fields");
}
