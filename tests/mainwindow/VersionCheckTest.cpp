/*
 * Tests the update check: ShouldOfferVersion decides from the fetched lines whether to offer that
 * version over the running one, SplitVersionLines cuts fetched text at its line ends, and
 * MakeVersionMessage turns those lines and two headers into the text shown.
 */
#include "mainwindow/VersionCheck.h"

#include <gtest/gtest.h>

TEST(VersionCheck, WhichVersionsAreOffered) {
    const std::string current = kProgramVersionText;
    struct Case {
        std::vector<std::string> lines;
        bool offered;
    } cases[] = {
        {{"2.5.3", "build 646", "nothing new"}, false}, // this very version
        {{"2.6", "build 700", "faster"}, true},         // 6 + 200 = 206
        {{"2.5", "build 700", "older line"}, false},    // 205
        {{"3.0", "build 1", "new"}, true},
        {{"2.6", "build 700"}, false},       // two lines are not enough
        {{"beta", "build 700", "x"}, false}, // no dotted version
        {{" 2.10.1", "build 9", "x"}, true},
        {{"99999999999.1", "b", "x"}, false}, // absurd numbers are not read
    };
    // Every case is judged against the running program's own version text, and its first line tags
    // any failure.
    for (const Case& c : cases)
        EXPECT_EQ(ShouldOfferVersion(c.lines, current), c.offered) << c.lines[0];
}

TEST(VersionCheck, LinesAndMessage) {
    auto lines = SplitVersionLines("2.6\r\nbuild 700\r\nFaster feeds\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "build 700");
    // Version and build share one line after the first header, and the changes follow the second
    // header with no line end after them.
    EXPECT_EQ(MakeVersionMessage(lines, "New version\n", "Last Changes:\n"),
              "New version\nVersion: 2.6 build 700\nLast Changes:\nFaster feeds");
    // Empty text yields no lines at all, not one empty line.
    EXPECT_TRUE(SplitVersionLines("").empty());
}
