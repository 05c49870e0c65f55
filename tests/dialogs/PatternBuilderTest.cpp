// The editor's pattern builder over fixture pages: a pattern built from one item's place finds
// every item of the page through the search template; the depth is kept within 1..6; tag
// rewriting; and every scan stops at the page's ends (unclosed tags, no tag after the text,
// places beyond the page, fewer tags before the text than asked).
#include "columns/SearchTemplate.h"
#include "columns/TemplateToken.h"
#include "columns/WebResult.h"
#include "dialogs/PatternBuilder.h"

#include <gtest/gtest.h>

namespace {

const char kPage[] = "<html><body><table>\n"
                     "<tr><td class=\"news\" width=10><a href=\"/1\">First story</a></td></tr>\n"
                     "<tr><td class=\"news\" width=12><a href=\"/2\">Second story</a></td></tr>\n"
                     "<tr><td class=\"news\" width=14><a href=\"/3\">Third story</a></td></tr>\n"
                     "</table></body></html>";

std::vector<std::string> Titles(const std::string& pattern, int version = 135) {
    CSearchTemplate search;
    EXPECT_TRUE(search.SetPattern(pattern, version)) << pattern;
    int error = 0;
    EXPECT_TRUE(ValidateSearchPattern(search.GetTokens(), error)) << pattern << " " << error;
    const std::string page = kPage;
    search.Match(page.data(), page.size(), CArchiveRule());
    std::vector<std::string> titles;
    for (const auto& result : search.GetResults())
        titles.push_back(result->ValueTexts().at(0));
    return titles;
}

} // namespace

TEST(PatternBuilder, BuiltPatternFindsEveryItemOfThePage) {
    const std::string page = kPage;
    const std::size_t at = FindSelectionInPage(page, "Second story");
    ASSERT_NE(at, std::string::npos);
    const std::vector<std::string> all = {"First story", "Second story", "Third story"};
    struct Case {
        int depth;
        const char* pattern;
    } cases[] = {
        {1, "<a{*}>{title}</a>"},
        {2, "<td{*}class=\"news\"{*}>{*}<a{*}>{title}</a>"},
        {3, "<tr>{*}<td{*}class=\"news\"{*}>{*}<a{*}>{title}</a>"},
    };
    for (const Case& c : cases) {
        const std::string pattern = BuildSearchPattern(page, at, c.depth);
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(Titles(pattern), all) << c.depth;
        EXPECT_EQ(Titles(ToVersion100Pattern(pattern), 100), all) << c.depth;
    }
    // The place may stand on the tags before the text: they are skipped.
    EXPECT_EQ(BuildSearchPattern(page, page.find("<a href=\"/2\""), 1), "<a{*}>{title}</a>");
}

TEST(PatternBuilder, DepthStaysWithinOneToSix) {
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}, {6, 6}, {99, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampPatternDepth(c.first), c.second) << c.first;
    // A depth beyond the tags of the page takes the tags there are, from the page's start.
    const std::string page = "<b>x</b>";
    EXPECT_EQ(BuildSearchPattern(page, 3, 6), "<b>{title}</b>");
    EXPECT_EQ(BuildSearchPattern(page, 3, 0), "<b>{title}</b>");
}

TEST(PatternBuilder, ScansStopAtThePagesEnds) {
    const struct {
        const char* page;
        std::size_t start;
    } cases[] = {
        {"", 0},                     // empty page
        {"<b>text", 3},              // no tag after the text
        {"<b>text<", 3},             // a tag with no name at the very end
        {"<b>text</b", 3},           // the following tag's name ends the page
        {"<b unclosed text</b>", 0}, // the selection's tag never closes
        {"text</b>", 0},             // no tag before the text
        {"<b>x</b>", 100},           // the place is beyond the page
        {"<b>   ", 0},               // nothing but tags and blanks
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(BuildSearchPattern(cases[i].page, cases[i].start, 2), "") << i;
    // A brace in a tag would open a field: such a tag keeps only its name.
    EXPECT_EQ(BuildSearchPattern("<p onclick=\"f({a})\">x</p>", 20, 1), "<p{*}>{title}</p>");
}

TEST(PatternBuilder, TagPiecesAndSelections) {
    const std::pair<const char*, const char*> tags[] = {
        {"<A HREF='x'>", "<A{*}>"},
        {"<a>", "<a>"},
        {"<td>", "<td>"},
        {"<td class=big>", "<td{*}class=big{*}>"},
        {"<TD align=left CLASS='c'>", "<TD{*}CLASS='c'{*}>"},
        {"<td align=left>", "<td{*}>"},
        {"<div id=\"x\">", "<div id=\"x\">"},
        {"<span style=\"{x}\">", "<span{*}>"},
        {"</a>", "</a>"},
    };
    for (const auto& t : tags)
        EXPECT_EQ(PatternPieceOfTag(t.first), t.second) << t.first;

    const std::pair<const char*, const char*> selections[] = {
        {"  <b><i> Hello world </i></b>", "Hello world"},
        {"plain", "plain"},
        {"<b>", ""},
        {"<b unclosed", ""},
        {"", ""},
        {"  \n ", ""},
    };
    for (const auto& s : selections)
        EXPECT_EQ(FirstTextRun(s.first), s.second) << s.first;
    EXPECT_EQ(FindSelectionInPage("abc", ""), std::string::npos);
    EXPECT_EQ(FindSelectionInPage("abc", "x"), std::string::npos);
    EXPECT_EQ(FindSelectionInPage("abcbc", "bc"), 1u);
}

TEST(PatternBuilder, FindInTheSource) {
    const std::string text = "One story, two Story, three STORY";
    const struct {
        const char* what;
        std::size_t from;
        bool matchCase;
        std::size_t at;
    } cases[] = {
        {"story", 0, true, 4},
        {"story", 5, true, std::string::npos},
        {"story", 5, false, 15},
        {"story", 16, false, 28},
        {"story", 29, false, std::string::npos},
        {"", 0, false, std::string::npos},
        {"story", 500, false, std::string::npos},
        {"STORY", 0, true, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTextFrom(text, c.what, c.from, c.matchCase), c.at) << c.what << " " << c.from;
}
