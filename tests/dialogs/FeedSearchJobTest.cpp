// What a feed directory's answer becomes: the texts of "syndic8.GetFeedInfo" arrive in UTF-8
// and are kept in the display code page, the one the tree shows every feed's title in,
// whatever the system's code page.
#include "dialogs/FeedSearchJob.h"

#include "foundation/Charset.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcMethodResponse.h"
#include "foundation/XmlRpcResponseParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Café Zoé Жук" and "€5 à la carte — Новости", as the directory sends them.
const char kAnswer[] =
    "<?xml version='1.0'?><methodResponse><params><param><value><array><data>"
    "<value><struct>"
    "<member><name>sitename</name><value><string>Caf\xC3\xA9 Zo\xC3\xA9 "
    "\xD0\x96\xD1\x83\xD0\xBA</string></value></member>"
    "<member><name>description</name><value><string>\xE2\x82\xAC"
    "5 \xC3\xA0 la carte \xE2\x80\x94 \xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8"
    "</string></value></member>"
    "<member><name>siteurl</name><value><string>http://site.example/</string></value></member>"
    "<member><name>dataurl</name><value><string>http://site.example/rss</string></value>"
    "</member></struct></value>"
    "<value><string>not a struct</string></value>"
    "</data></array></value></param></params></methodResponse>";

// Each case swaps in a display code page and gives the title and description expected in it.
// Letters a code page lacks come out as spaces.
TEST(FeedSearchAnswer, TextsAreKeptInTheDisplayCodePage) {
    const struct {
        const char* name;
        DisplayCharsetSource shown;
        const char* title;
        const char* description;
    } cases[] = {
        {"Cyrillic display", [] { return CharsetCp1251; }, "Caf  Zo  \xC6\xF3\xEA",
         "\x88"
         "5   la carte \x97 \xCD\xEE\xE2\xEE\xF1\xF2\xE8"},
        {"Western display", [] { return CharsetCp1252; }, "Caf\xE9 Zo\xE9    ",
         "\x80"
         "5 \xE0 la carte \x97        "},
        {"Central European display", [] { return CharsetCp1250; }, "Caf\xE9 Zo\xE9    ",
         "\x80"
         "5   la carte \x97        "},
    };
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    // The answer is parsed once and reused for every code page, since only the conversion differs.
    ASSERT_TRUE(parser.ParseString(kAnswer));
    ASSERT_EQ(response.GetValue().GetType(), XMLRPC::TypeArray);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetDisplayCharsetSource returns the source it replaces. That source is put back right
        // after the call, before any assertion can stop the case, so later cases and tests see the
        // original page.
        const DisplayCharsetSource before = SetDisplayCharsetSource(c.shown);
        CFeedDirectoryList found;
        // The array holds two values, but only the struct becomes an entry. The plain string is
        // skipped, so the count is 1.
        EXPECT_EQ(AddFeedInfoEntries(response.GetValue().AsArray(), found), 1u);
        SetDisplayCharsetSource(before);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->GetTitle(), c.title);
        EXPECT_EQ(found[0]->GetDescription(), c.description);
        // The addresses are plain ASCII and come out the same under every code page.
        EXPECT_EQ(found[0]->GetSiteUrl(), "http://site.example/");
        EXPECT_EQ(found[0]->GetFeedUrl(), "http://site.example/rss");
    }
}

} // namespace
