/*
 * Checks that LiteralMenuText doubles every ampersand, so a menu shows it as text rather than as a
 * mnemonic.
 */
#include "controls/MenuText.h"

#include <gtest/gtest.h>

// Pairs are doubled again (&& becomes &&&&), and a lone or trailing & becomes &&.
TEST(MenuText, EveryAmpersandIsShownAsItIs) {
    struct Case {
        const char* text;
        const char* entry;
    } const cases[] = {
        {"", ""},
        {"Tom & Jerry", "Tom && Jerry"},
        {"first & second && third", "first && second &&&& third"},
        {"http://127.0.0.1/feed?a=1&b=2", "http://127.0.0.1/feed?a=1&&b=2"},
        {"&#x202E;", "&&#x202E;"},
        {"&", "&&"},
        {"trailing&", "trailing&&"},
        {"no mark", "no mark"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiteralMenuText(c.text), c.entry) << c.text;
}
