// The character set of the panes' fonts for each encoding the settings can name.
#include "mainwindow/FontCharset.h"

#include <gtest/gtest.h>

TEST(FontCharset, OneForEachDisplayCodePage) {
    const struct {
        int encoding;
        int charset;
    } cases[] = {
        {0, 1},   // Automatic: the system's default
        {1, 0},   // Western Europe
        {2, 204}, // Cyrillic Windows
        {3, 1},   // KOI8-R is read into Windows-1251 but never chosen as the display
        {5, 238}, // Central European
        {8, 186}, // Baltic
        {9, 178}, // Arabic
        {42, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontCharsetOfEncoding(c.encoding), c.charset) << c.encoding;
}
