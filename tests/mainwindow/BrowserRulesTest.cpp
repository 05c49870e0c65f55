// The browser panes' rules as tables: status texts, navigations kept or sent to the frame, and
// the addresses a page's script may open.
#include "mainwindow/BrowserRules.h"

#include <gtest/gtest.h>

namespace {

// The comparison is case-sensitive: "Done" is held back but "done" is forwarded. A text that
// starts "Downloading picture" is held back, while one that merely holds an address is forwarded.
// An empty text is forwarded too.
TEST(BrowserRules, StatusTexts) {
    EXPECT_FALSE(IsForwardedStatusText("Done"));
    EXPECT_FALSE(IsForwardedStatusText("Downloading picture http://x/"));
    EXPECT_TRUE(IsForwardedStatusText("http://x/ opened"));
    EXPECT_TRUE(IsForwardedStatusText("done"));
    EXPECT_TRUE(IsForwardedStatusText(""));
}

// Read each row as a navigation to address from the pane at location. The preview pane sends an
// http address out only from the theme page or from __temp.html. The newspaper pane does so only
// from a onepanel.html page. A theme file with a fragment stays in place, and any pane on
// about:blank or another web page keeps the navigation.
TEST(BrowserRules, Navigations) {
    const char* const page = "file:///C:/Glimmerpost/Theme/twopanel.html";
    const struct {
        const char* address;
        const char* location;
        bool preview;
        bool newspaper;
    } kCases[] = {
        {page, "about:blank", false, false},
        {"http://example.com/", "about:blank", false, false},
        {"http://example.com/", page, true, false},
        {"file:///C:/Glimmerpost/Theme/__temp.html", page, false, false},
        {"http://example.com/", "file:///C:/Glimmerpost/Theme/__temp.html", true, false},
        {"file:///C:/Glimmerpost/Theme/onepanel.html#col3", "file:///C:/x/onepanel.html", false,
         false},
        {"http://example.com/", "file:///C:/x/onepanel.html", false, true},
        {"http://example.com/", "http://elsewhere/", false, false},
    };
    // Both rules get the same pair, and the address is streamed so that a failing row names
    // itself.
    for (const auto& c : kCases) {
        EXPECT_EQ(PreviewOpensOutside(c.address, c.location), c.preview) << c.address;
        EXPECT_EQ(NewspaperOpensOutside(c.address, c.location), c.newspaper) << c.address;
    }
}

TEST(BrowserRules, OpenableAddresses) {
    const struct {
        const char* address;
        bool open;
    } kCases[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com/a?b=c", true},
        {"ftp://files.example.com/x", true},
        {"mailto:someone@example.com", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {" javascript:alert(1)", false},
        {"vbscript:x", false},
        {"file:///C:/Windows/system32/calc.exe", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"\\\\server\\share\\x.exe", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"res://ieframe.dll/", false},
        {"http:", false},
        {"http:x", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.open) << c.address;
}

} // namespace
