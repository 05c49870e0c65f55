/*
 * Checks that colour values and "#rrggbb" text convert both ways, and that malformed text yields 0
 * rather than a partial colour.
 */
#include "foundation/Color.h"

#include <gtest/gtest.h>

namespace {

TEST(Color, RoundTripsThroughHtml) {
    EXPECT_EQ(HtmlToColor("#ff0000"), MakeColor(255, 0, 0));
    EXPECT_EQ(ColorToHtml(MakeColor(255, 0, 0)), "#ff0000");
    EXPECT_EQ(HtmlToColor("#0A0b0C"), MakeColor(10, 11, 12));
    for (ColorRef c : {MakeColor(0, 0, 0), MakeColor(1, 128, 254), MakeColor(255, 255, 255)})
        EXPECT_EQ(HtmlToColor(ColorToHtml(c)), c);
}

TEST(Color, MalformedTextGivesBlackWithoutReadingPastIt) {
    // Too short, no '#', a non-hex digit, or five digits: each gives 0.
    for (const char* text : {"", "#", "#ff", "ff0000", "#ff00zz", "#12345"})
        EXPECT_EQ(HtmlToColor(text), 0u) << text;
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('G'), -1);
}

} // namespace
