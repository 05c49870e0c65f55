// The small dialogs' rules: required texts on OK, the clipboard's address, the filter rule's
// list positions, and the blog services' host and page defaults.
#include "dialogs/BlogServiceDefaults.h"
#include "dialogs/DialogRules.h"
#include "resources/StringIds.h"

#include <gtest/gtest.h>

// Each row gives a dialog, the name and address typed, whether the text came from a feed, and the
// expected verdict. The message id is 0 when no message is shown. An empty title is reported
// before an empty address. fromFeed lets an RSS feed go without a title, but never without an
// address.
TEST(DialogRules, RequiredTexts) {
    using D = RequiredTextDialog;
    struct Case {
        D dialog;
        const char* name;
        const char* address;
        bool fromFeed;
        bool accept;
        int message;
    } cases[] = {
        {D::NewWebFeed, "", "http://a", false, false, IDS_ENTER_FEED_TITLE},
        {D::NewWebFeed, "", "", false, false, IDS_ENTER_FEED_TITLE},
        {D::NewWebFeed, "News", "", false, false, IDS_ENTER_FEED_URL},
        {D::NewWebFeed, "News", "http://a", false, true, 0},
        {D::NewRssFeed, "", "http://a", false, false, IDS_ENTER_FEED_TITLE},
        {D::NewRssFeed, "", "http://a", true, true, 0},
        {D::NewRssFeed, "", "", true, false, IDS_ENTER_FEED_URL},
        {D::NewRssFeed, "T", "", false, false, IDS_ENTER_FEED_URL},
        {D::NewRssFeed, "   ", "  ", false, true, 0}, // nothing is trimmed
        {D::FeedsGroup, "", "", false, false, IDS_ENTER_GROUP_TITLE},
        {D::FeedsGroup, "G", "", false, true, 0},
        {D::LjUserFeed, "", "", false, false, IDS_SPECIFY_LJ_USER},
        {D::LjUserFeed, "bob", "", false, true, 0},
        {D::YahooGroupFeed, "", "", false, false, IDS_SPECIFY_GROUP_TITLE},
        {D::YahooGroupFeed, "g", "", false, true, 0},
        {D::MemoriesName, "", "", false, false, 0}, // stays open without a message
        {D::MemoriesName, "m", "", false, true, 0},
    };
    for (const Case& c : cases) {
        RequiredTextVerdict v = CheckRequiredText(c.dialog, c.name, c.address, c.fromFeed);
        // The dialog is an enum class, so it is cast to int to be printed in the failure text.
        EXPECT_EQ(v.accept, c.accept) << static_cast<int>(c.dialog) << " '" << c.name << "'";
        EXPECT_EQ(v.messageId, c.message) << static_cast<int>(c.dialog) << " '" << c.name << "'";
    }
}

// A text holding a lowercase http address anywhere, even mid-sentence, is taken whole and
// unchanged. Other schemes, an uppercase scheme and an empty text all give an empty address.
TEST(DialogRules, ClipboardPrefillTakesTheWholeText) {
    EXPECT_EQ(PrefillAddressFromClipboard("see https://example.com/feed now"),
              "see https://example.com/feed now");
    EXPECT_EQ(PrefillAddressFromClipboard("http://a/b"), "http://a/b");
    EXPECT_EQ(PrefillAddressFromClipboard("ftp://a/b"), "");
    EXPECT_EQ(PrefillAddressFromClipboard("HTTP://a/b"), ""); // the test is exact
    EXPECT_EQ(PrefillAddressFromClipboard(""), "");
}

TEST(DialogRules, FilterListPositions) {
    // A list position maps to a field code and back. For example, position 0 holds code 3 and
    // position 4 holds code 2. Anything outside 0 to 4 maps to -1 both ways.
    const int codes[] = {3, 4, 0, 1, 2};
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(FilterFieldCode(position), codes[position]);
        EXPECT_EQ(FilterFieldPosition(codes[position]), position);
    }
    EXPECT_EQ(FilterFieldPosition(2), 4); // a link rule opens with the fifth name
    EXPECT_EQ(FilterFieldPosition(5), -1);
    EXPECT_EQ(FilterFieldCode(5), -1);
    // Conditions (0 to 1) and actions (0 to 2) keep the same number in the list as in the rule.
    // The first value past each range gives -1.
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(FilterConditionPosition(v), v);
        EXPECT_EQ(FilterConditionOf(v), v);
    }
    EXPECT_EQ(FilterConditionPosition(2), -1);
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(FilterActionPosition(v), v);
        EXPECT_EQ(FilterActionOf(v), v);
    }
    EXPECT_EQ(FilterActionPosition(3), -1);
    EXPECT_EQ(FilterActionOf(-1), -1);
}

// With the built-in tool, changing the service swaps in the new service's host and page. This
// happens only when the fields still hold another service's defaults, are empty or hold the
// generic "/yourpath". Texts the user typed survive the switch.
TEST(BlogServiceDefaults, ServicesSwapEachOthersDefaults) {
    BlogPageState s;
    s.service = "Movable Type";
    s.host = kBloggerDefaultHost;
    s.page = kBloggerDefaultPage;
    s = ApplyBlogRules(BlogTool::BuiltIn, s);
    EXPECT_EQ(s.host, kMovableTypePlaceholderHost);
    EXPECT_EQ(s.page, "/yourmtfolder/mt-xmlrpc.cgi");
    EXPECT_TRUE(s.hostEnabled);
    s.service = "Blogger";
    s = ApplyBlogRules(BlogTool::BuiltIn, s);
    EXPECT_EQ(s.host, kBloggerDefaultHost);
    EXPECT_EQ(s.page, "/api/RPC2");
    EXPECT_TRUE(s.hostEnabled);

    // The user's own host and page stay.
    s.host = "blog.example.org";
    s.page = "/rpc";
    s.service = "Movable Type";
    s = ApplyBlogRules(BlogTool::BuiltIn, s);
    EXPECT_EQ(s.host, "blog.example.org");
    EXPECT_EQ(s.page, "/rpc");

    // Generic and empty texts take the service's defaults.
    s.host = "";
    s.page = "/yourpath";
    s = ApplyBlogRules(BlogTool::BuiltIn, s);
    EXPECT_EQ(s.host, kMovableTypePlaceholderHost);
    EXPECT_EQ(s.page, kMovableTypeDefaultPage);

    // LiveJournal changes nothing and greys host and page.
    BlogPageState lj = s;
    lj.service = "LiveJournal";
    lj = ApplyBlogRules(BlogTool::BuiltIn, lj);
    EXPECT_EQ(lj.host, s.host);
    EXPECT_EQ(lj.page, s.page);
    EXPECT_FALSE(lj.hostEnabled);
    EXPECT_TRUE(lj.serviceEnabled);

    // The outside editor greys everything and changes nothing.
    BlogPageState w = s;
    w.service = "Blogger";
    w = ApplyBlogRules(BlogTool::WBloggar, w);
    EXPECT_EQ(w.host, s.host);
    EXPECT_FALSE(w.serviceEnabled);
    EXPECT_FALSE(w.hostEnabled);
}

// Service names match exactly and case-sensitively: "blogger" is not found. Position 3 has no
// text, and an empty tool name means the built-in tool.
TEST(BlogServiceDefaults, ListTexts) {
    EXPECT_EQ(BlogServicePosition("Blogger"), 0);
    EXPECT_EQ(BlogServicePosition("LiveJournal"), 1);
    EXPECT_EQ(BlogServicePosition("Movable Type"), 2);
    EXPECT_EQ(BlogServicePosition("blogger"), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BlogServicePosition(BlogServiceText(i)), i);
    EXPECT_EQ(BlogServiceText(3), "");
    EXPECT_EQ(BlogToolOf(""), BlogTool::BuiltIn);
    EXPECT_EQ(BlogToolOf("built in"), BlogTool::BuiltIn);
    EXPECT_EQ(BlogToolOf("w.Bloggar"), BlogTool::WBloggar);
    EXPECT_EQ(BlogToolText(BlogTool::BuiltIn), "built in");
    EXPECT_EQ(BlogToolText(BlogTool::WBloggar), "w.Bloggar");
}
