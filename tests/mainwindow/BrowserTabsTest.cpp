// The frame's browser-tab decisions as tables: tab texts, Ctrl+Tab, the tab left current after
// a close, where an address opens, which tab shows an address, and the feeds a page names.
#include "mainwindow/BrowserTabs.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserTabs, TabTexts) {
    const std::string exact(35, 'x');
    const struct {
        std::string title;
        std::string text;
    } kCases[] = {
        {"", ""},
        {"Short page", "Short page"},
        {exact, exact},
        {exact + "y", exact + "..."},
        {std::string(200, 'z'), std::string(35, 'z') + "..."},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(BrowserTabText(c.title), c.text) << c.title;
}

TEST(BrowserTabs, NextTabWrapsToFeeds) {
    const struct {
        int current, count, next;
    } kCases[] = {
        {0, 1, 0},                        // "Feeds" alone
        {0, 3, 1},  {1, 3, 2}, {2, 3, 0}, // after the last, "Feeds"
        {-1, 3, 0}, {7, 3, 0}, {0, 0, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(NextViewTab(c.current, c.count), c.next) << c.current << "/" << c.count;
}

TEST(BrowserTabs, TabAfterClose) {
    const struct {
        int closed, current, count, after;
    } kCases[] = {
        {1, 1, 2, 0},               // the only browser tab: back to "Feeds"
        {2, 2, 4, 1},               // the current one: its left neighbour
        {1, 1, 4, 0}, {3, 1, 4, 1}, // another tab: the current stays
        {1, 3, 4, 2},               // one to its left: counted again
        {2, 0, 3, 0},               // "Feeds" current stays
        {0, 2, 3, 0},               // "Feeds" is never closed: nothing to keep
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ViewTabAfterClose(c.closed, c.current, c.count), c.after)
            << c.closed << " " << c.current << " " << c.count;
}

TEST(BrowserTabs, AddressTargets) {
    const struct {
        const char* address;
        bool external;
        AddressTarget target;
    } kCases[] = {
        {"http://example.com/", false, AddressTarget::NewTab},
        {"http://example.com/", true, AddressTarget::ExternalBrowser},
        {"https://example.com/a?b=c", true, AddressTarget::ExternalBrowser},
        {"mailto:someone@example.com", true, AddressTarget::ExternalBrowser},
        {"file:///C:/Glimmerpost/Theme/onepanel.html#c2", true, AddressTarget::InPlace},
        {"C:\\Glimmerpost\\Theme\\onepanel.html", false, AddressTarget::InPlace},
        // Never handed to the shell: it would run them.
        {"C:\\Windows\\system32\\calc.exe", true, AddressTarget::NewTab},
        {"file:///C:/Windows/system32/calc.exe", true, AddressTarget::NewTab},
        {"\\\\server\\share\\setup.exe", true, AddressTarget::NewTab},
        {"javascript:alert(1)", true, AddressTarget::NewTab},
        {"about:blank", true, AddressTarget::NewTab},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ChooseAddressTarget(c.address, c.external), c.target) << c.address;
        EXPECT_EQ(TabNavigationGoesOutside(c.address, c.external),
                  c.target == AddressTarget::ExternalBrowser)
            << c.address;
    }
}

TEST(BrowserTabs, TabShowingAddress) {
    const std::vector<std::string> tabs = {"http://a/", "http://b/", "http://a/"};
    EXPECT_EQ(FindTabShowing(tabs, "http://a/"), 0);
    EXPECT_EQ(FindTabShowing(tabs, "http://b/"), 1);
    EXPECT_EQ(FindTabShowing(tabs, "http://b"), -1); // exactly that address
    EXPECT_EQ(FindTabShowing(tabs, ""), -1);
    EXPECT_EQ(FindTabShowing({}, "http://a/"), -1);
}

TEST(BrowserTabs, FeedLinks) {
    const struct {
        const char* type;
        const char* href;
        bool feed;
    } kCases[] = {
        {"application/rss+xml", "http://x/feed", true},
        {"application/atom+xml", "http://x/atom", true},
        {"Application/RSS+XML", "http://x/feed", true},
        {"text/xml", "http://x/rss.xml", true},
        {"text/xml", "http://x/index.xml", false},
        {"text/css", "http://x/rss.css", false},
        {"application/rss+xml", "", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsFeedLinkElement(c.type, c.href), c.feed) << c.type << " " << c.href;

    const struct {
        int command;
        std::size_t count;
        int index;
    } kCommands[] = {
        {40300, 3, -1}, // the range's first id stands for no feed
        {40301, 3, 0},  {40303, 3, 2},   {40304, 3, -1},
        {40301, 0, -1}, {40325, 30, 24}, {40326, 30, -1}, // 25 offered
        {40299, 3, -1},
    };
    for (const auto& c : kCommands)
        EXPECT_EQ(FoundFeedIndex(40300, c.command, c.count), c.index) << c.command;
    EXPECT_EQ(FoundFeedCommand(40300, 0), 40301);
    EXPECT_EQ(FoundFeedCommand(40300, 24), 40325);

    std::vector<std::string> feeds;
    for (const char* address : {"http://x/a", "", "http://x/b", "http://x/a"})
        AddFoundFeed(feeds, address);
    EXPECT_EQ(feeds, (std::vector<std::string>{"http://x/a", "http://x/b"}));
}

} // namespace
