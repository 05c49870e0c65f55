// Feed discovery beyond the link tags: anchors to feed files and local readers' subscribe
// links, the subscribe-link forms, and the update road's result 5 for an anchor-only page.
#include "columns/CachePaths.h"
#include "columns/FeedDiscovery.h"
#include "columns/RssColumn.h"
#include "columns/UpdateResult.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// FindFeedLink gives an absolute feed address resolved against the page, or empty. The cases show
// several rules. A relative href resolves against the page's folder and a rooted one against the
// host, and the query is dropped. An off-site anchor gives way to a later same-site one, but is
// returned when it is alone. Names ending in other extensions, a bare ".rss" and an unclosed tag
// give nothing. A feed-typed link tag comes before an anchor.
TEST(FeedDiscovery, Anchors) {
    const std::string page = "http://example.com/blog/index.html";
    const struct {
        const char* text;
        const char* url;
    } cases[] = {
        {"<a href=\"feed.rss\">RSS</a>", "http://example.com/blog/feed.rss"},
        {"<A HREF='/rdf/all.rdf'>RDF</A>", "http://example.com/rdf/all.rdf"},
        {"<a href=\"/atom.xml?src=home\">Atom</a>", "http://example.com/atom.xml"},
        {"<a href=\"http://other.org/feed.rss\">x</a><a href=\"mine.xml\">y</a>",
         "http://example.com/blog/mine.xml"},
        {"<a href=\"http://example.com/blog/index.html/x.rss\">x</a>",
         "http://example.com/blog/index.html/x.rss"},
        {"<a href=\"https://other.org/feed.rss\">x</a>", "https://other.org/feed.rss"},
        {"<a href=\"a.rs\"><a href=\"page.html\"><a href=\"x.xm\">", ""},
        {"<a href=\"http://127.0.0.1:5335/system/pages/subscriptions?url=http%3A%2F%2Fo.org%2Ff\">",
         "http://o.org/f"},
        {"<abbr title=x>a</abbr><a name=top><a href='.rss'>", ""},
        {"<a href='b.rss'", ""},
        {"<link type=\"application/json\" href=\"/f.json\"><a href=\"/atom.xml\">",
         "http://example.com/atom.xml"},
        {"<link type='text/xml' href='/tag.xml'><a href='/anchor.rss'>",
         "http://example.com/tag.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFeedLink(c.text, page), c.url) << c.text;
    std::string url;
    // SniffFeedOrDiscover returns true for an HTML page whose only hint is an anchor, and fills
    // url with the resolved address.
    EXPECT_TRUE(SniffFeedOrDiscover("<html><a href='news.rss'>x</a></html>", page, url));
    EXPECT_EQ(url, "http://example.com/blog/news.rss");
}

TEST(FeedDiscovery, SubscribeLinks) {
    const struct {
        const char* link;
        const char* url;
    } cases[] = {
        // "feed://" becomes a fetchable address (see docs/departures.md).
        {"feed://example.com/rss", "http://example.com/rss"},
        {"feed:http://example.com/rss", "http://example.com/rss"},
        {"feed:https://example.com/rss", "https://example.com/rss"},
        {"feed:\\\\example.com/rss", "example.com/rss"},
        {"FEED://example.com/rss", ""},
        {"http://127.0.0.1:5335/?url=http://o.org/a.rss", "http://o.org/a.rss"},
        {"http://127.0.0.1:8888/?add_url=http://o.org/x", "http://o.org/x"},
        {"http://127.0.0.1:8666/?rss=http://o.org/x", "http://o.org/x"},
        {"http://127.0.0.1:8900/?url=http://o.org/x", "http://o.org/x"},
        {"http://127.0.0.1:2400/?url=http://o.org/x", "http://o.org/x"},
        {"http://127.0.0.1:7810/?action=add&http://o.org/x", "http://o.org/x"},
        {"http://127.0.0.1:9999/?url=http://o.org/x", ""},
        {"http://127.0.0.1:9999/?url=http://o.org/x.rss",
         "http://127.0.0.1:9999/?url=http://o.org/x.rss"},
        {"http://localhost:5335/?url=http://o.org/x", ""},
        {"http://127.0.0.1:5335/?feed=http://o.org/x", ""},
        {"http://example.com/news.rss", "http://example.com/news.rss"},
        {"http://example.com/news.rdf", "http://example.com/news.rdf"},
        {"http://example.com/index.xml", "http://example.com/index.xml"},
        {"http://example.com/INDEX.XML", ""},
        {"http://example.com/Blog/RSS.aspx", "http://example.com/Blog/RSS.aspx"},
        {"http://example.com/GetRss?", "http://example.com/GetRss?"},
        {"http://example.com/Rss.Xml", "http://example.com/Rss.Xml"},
        {"http://example.com/news.rss/check.cgi", ""},
        {"http://example.com/page.html", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubscribeLinkToFeedUrl(c.link), c.url) << c.link;
}

TEST(FeedDiscovery, AnAnchorOnlyPageReplacesTheAddressAndForgetsTheValidators) {
    TestSupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::u8path(dir.Path()) / "Cache");
    SetCacheDataFolder(dir.Path());
    CRssColumn column;
    column.SetId(3);
    column.SetUrl("http://example.com/blog/");
    // Validators are set first so that the test can see the discovery clear them.
    column.SetValidators("\"e\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    ASSERT_TRUE(TestSupport::WriteFile(column.GetCachePath(),
                                       "<html><body><a href='feeds/all.rss'>Subscribe</a>"
                                       "</body></html>"));
    // MergeFeed is given only the cached HTML page written above. ResultDiscovered means the
    // anchor became the column's new address. The old address's ETag and Last-Modified are emptied
    // so they are not sent with the new one.
    EXPECT_EQ(column.MergeFeed(), ResultDiscovered);
    EXPECT_EQ(column.GetUrl(), "http://example.com/blog/feeds/all.rss");
    EXPECT_EQ(column.GetETag(), "");
    EXPECT_EQ(column.GetLastModified(), "");
}

} // namespace
