#include "columns/FeedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A title is shown on one line: runs of blanks, tabs and line breaks become one blank, and no
// white space of any kind stays at either end.
TEST(FeedText, TidyTitleCollapsesRunsAndTrimsBothEnds) {
    struct Case {
        std::string input;
        std::string output;
    } cases[] = {
        {"Plain title", "Plain title"},
        {"  two\t\tparts \r\n and\nthree  ", "two parts and three"},
        {"\r\n\t", ""},
        {"", ""},
        // Vertical tabs and form feeds are trimmed at the ends but kept inside.
        {"\v\f a\vb \f", "a\vb"},
        {" \v x", "x"},
        {"a \v b", "a \v b"},
        // Bytes above ASCII and control bytes stay as they are.
        {"caf\xE9\x01 \xA0x", "caf\xE9\x01 \xA0x"},
        {std::string("a\0 \0b", 5), std::string("a\0 \0b", 5)},
    };
    for (const Case& c : cases) {
        std::string title = c.input;
        FeedText::TidyTitle(title);
        EXPECT_EQ(title, c.output) << c.input;
    }
}

} // namespace
