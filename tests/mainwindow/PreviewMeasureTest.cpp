#include "mainwindow/PreviewMeasure.h"

#include <gtest/gtest.h>

namespace {

// Every byte 10 pixels wide, tab stops every 80.
CTextWidths Fixed() {
    CTextWidths font;
    font.widths.fill(10);
    font.tabStop = 80;
    return font;
}

struct Case {
    const char* text;
    int width;
    int lines;
};

} // namespace

TEST(PreviewMeasureTest, WrapsBetweenWordsAtTheEdge) {
    const Case cases[] = {
        {"", 100, 0},
        {"word", 100, 1},
        {"ten chars!", 100, 1},    // exactly the width
        {"elevenchars", 100, 1},   // one word wider than the box keeps one line
        {"aaaa bbbb cccc", 90, 2}, // "aaaa bbbb" is 90
        {"aaaa bbbb cccc", 89, 3},
        {"aaaa     ", 50, 1},             // trailing blanks hang
        {"a b c d e f g h i j k", 30, 6}, // "a b" per line, then "k"
        {"line one\nline two", 1000, 2},
        {"line one\r\nline two\rthree", 1000, 3},
        {"ends with a break\n", 1000, 1},
        {"\n\nafter two", 1000, 3},
        {"\ttab", 110, 1}, // 80 + 30
        {"\ttab", 100, 1}, // a lone word still keeps its line
        {"x\tyy", 100, 1}, // tab to 80, then 20: ends at 100
        {"x\tyy", 99, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrappedLineCount(c.text, c.width, Fixed()), c.lines)
            << '"' << c.text << "\" in " << c.width;
}

TEST(PreviewMeasureTest, UsesEachCharactersWidthAndSurvivesOddInput) {
    CTextWidths font = Fixed();
    font.widths['W'] = 30;
    font.widths[0xE9] = 5; // a byte above 127 indexes the table as unsigned
    EXPECT_EQ(WrappedLineCount("WWW WWW", 190, font), 1);
    EXPECT_EQ(WrappedLineCount("WWW WWW", 189, font), 2);
    EXPECT_EQ(WrappedLineCount("\xE9\xE9\xE9\xE9 \xE9\xE9", 40, font), 1);
    // No width to speak of: every word on its own line, nothing crashes.
    EXPECT_EQ(WrappedLineCount("a b c", 0, font), 3);
    font.tabStop = 0;
    EXPECT_EQ(WrappedLineCount("\t\ta", 100, font), 1);
}
