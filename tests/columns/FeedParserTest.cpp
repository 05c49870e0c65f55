/*
 * Checks ParseFeed against fixture files and short inline documents, comparing the reported
 * encoding, the channel fields and each item's fields with expectations kept in plain tables. Each
 * call fills a CFeedChannel and writes the detected encoding into the string passed in; a rejected
 * document must leave both as they were, while an accepted one replaces the channel completely.
 * Items without a date in the feed are checked against the wall clock within a small window, since
 * the parser stamps them while it runs. The later tests cover enclosures, truncated input, the
 * summary row limit, how titles are decoded and made up, Atom dates and how the root element
 * decides the format.
 */
#include "columns/FeedParser.h"
#include "foundation/DateTime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// In the tables a published value equal to kNow is a marker, not a time: the comparison loop then
// checks the item with NearNow instead of expecting equality.
const UnixTime32 kNow = 0;           // expect the current time (no date in the feed)
// Items that carry a date in the fixtures must parse to exactly this value.
const UnixTime32 kAug7 = 1091874030; // 2004-08-07 10:20:30 UTC

// Expected fields of one parsed item, compared with the matching getters; an empty string means
// that field must come out empty.
struct ItemCase {
    const char* title;
    const char* link;
    const char* summary;
    const char* content;
    UnixTime32 published;
    const char* author;
    const char* subject;
    const char* guid;
    const char* comments;
    const char* reply;
};

// Expected result of parsing one file under the test data's feeds directory: the encoding
// ParseFeed reports, the channel fields, and the items in document order. The item count must
// match exactly, so items the parser skips are simply absent from the list.
struct FeedCase {
    const char* file;
    const char* encoding;
    const char* title;
    const char* link;
    const char* description;
    const char* imageUrl;
    const char* imageTitle;
    std::vector<ItemCase> items;
};

// Channel fields, titles, summaries and links come out with entities decoded, as in "Tom & Jerry"
// and the ampersands in the addresses, while content keeps its markup with &amp; still encoded.
// "Automatic" is the exact string expected in the encoding argument for those fixtures.
const FeedCase kFeeds[] = {
    {"rss091.xml",
     "iso-8859-1",
     "Tom & Jerry News",
     "http://example.com/news/",
     "Cats & mice",
     "http://example.com/logo.gif?a=1&b=2",
     "Tom & Jerry",
     {
         {"First story", "http://example.com/news/1?a=1&b=2", "Hello world & friends",
          "<p>Hello <b>world</b> &amp; friends</p>", kNow, "", "", "", "", ""},
         // "Customize this feed" and the item holding only a body are skipped.
         {"No link here", "http://example.com/news/", "Plain words", "Plain words", kNow, "", "",
          "", "", ""},
         // An item with no title and no text to make one from is named by its link.
         {"http://example.com/news/", "http://example.com/news/", "", "", kNow, "", "",
          "urn:guid:42", "", ""},
     }},
    {"rss10.xml",
     "utf-8",
     "RDF Site",
     "http://example.org/",
     "An RSS 1.0 feed",
     "http://example.org/img.png",
     "",
     {
         {"Item A", "http://example.org/a", "About A", "About A", kAug7, "Alice", "Letters", "", "",
          ""},
         {"Item B", "http://example.org/b", "Item B", "Item B", kAug7, "", "", "", "", ""},
     }},
    {"rss10-inside.xml",
     "Automatic",
     "Inside",
     "http://example.org/inside",
     "",
     "",
     "",
     {
         {"Channel item", "http://example.org/c", "Channel item", "Channel item", kNow, "", "", "",
          "", ""},
     }},
    // RSS 1.0 with every element prefixed, items beside the channel.
    {"rss10-prefixed.xml",
     "Automatic",
     "Prefixed",
     "http://example.org/p",
     "Every element with a prefix",
     "",
     "",
     {
         {"Prefixed item", "http://example.org/p1", "Its text", "Its text", kNow, "", "", "", "",
          ""},
     }},
    {"rss10-items.xml",
     "Automatic",
     "Items element",
     "http://example.org/items",
     "",
     "",
     "",
     {
         {"In items", "http://example.org/i", "In items", "In items", kNow, "", "", "", "", ""},
     }},
    {"rss10-seq.xml",
     "Automatic",
     "Sequence",
     "http://example.org/seq",
     "",
     "",
     "",
     {
         {"In seq one", "http://example.org/s1", "In seq one", "In seq one", kNow, "", "", "", "",
          ""},
         {"In seq two", "http://example.org/s2", "In seq two", "In seq two", kNow, "", "", "", "",
          ""},
     }},
    {"rss20.xml",
     "utf-8",
     "Weblog",
     "http://blog.example.net/",
     "Notes",
     "",
     "",
     {
         {"Full item", "http://blog.example.net/full", "Rich & full text",
          "<p>Rich &amp; <b>full</b> text</p>", kAug7, "Bob & Carol", "Tests",
          "tag:example.net,2004:1", "http://blog.example.net/full#comments",
          "http://blog.example.net/comment?id=1&x=2"},
         // Markup in CDATA is HTML: the title shows its text; the content stays undecoded.
         {"A bold word", "http://blog.example.net/cdata", "Kept & raw", "<p>Kept &amp; raw</p>",
          kAug7, "", "", "", "", ""},
         // Escaped markup in a title is text; an escaped description is HTML.
         {"x < y && y > z", "http://blog.example.net/less", "Decoded & parsed",
          "<p>Decoded &amp; parsed</p>", kAug7, "", "", "", "", ""},
         {"Spread over lines", "http://blog.example.net/spread", "Spread over lines",
          "Spread over lines", kNow, "", "", "", "", ""},
         {"This description is long enough that a title made from...",
          "http://blog.example.net/untitled",
          "This description is long enough that a title made from it must be cut at a word. "
          "And more.",
          "This description is long enough that a title made from it must be cut at a word. "
          "And more.",
          kNow, "", "", "", "", ""},
         // Markup written unescaped into the feed.
         {"a tagged title", "http://blog.example.net/tagged", "Unescaped XHTML & more",
          "<p>Unescaped <i>XHTML</i> &amp; more</p>", kNow, "", "", "", "", ""},
     }},
    {"atom03.xml",
     "utf-8",
     "Atom & Eve",
     "http://atom.example.com/",
     "Bold tagline",
     "",
     "",
     {
         {"Escaped & title", "http://atom.example.com/1", "An apple & a pear",
          "<p>Escaped &amp; content</p>", kAug7, "Eve & Co", "Fruit", "", "", ""},
         {"Plain a < b", "http://atom.example.com/2", "Plain alternative", "Plain alternative",
          kNow, "", "", "", "", ""},
         {"Inline XHTML body text", "http://atom.example.com/3", "Inline XHTML body text",
          "<div xmlns=\"http://www.w3.org/1999/xhtml\"><p>Inline <b>XHTML</b> body "
          "text</p></div>",
          kNow, "", "", "", "", ""},
         // Several links: the alternate one's address, even an empty one.
         {"Summary only", "", "The summary", "<p>The summary</p>", kNow, "", "", "", "", ""},
         // The entry without a title is skipped.
     }},
    // Two links, neither the alternate one: no channel link.
    {"atom03-nolinks.xml",
     "Automatic",
     "Two links",
     "",
     "",
     "",
     "",
     {
         {"Only", "", "Only", "Only", kNow, "", "", "", "", ""},
     }},
};

// Passes the row limit through; every caller passes 0 except the summaries test, where the limit
// caps the lines of a summary.
bool ParseText(CFeedChannel& channel, std::string& encoding, const std::string& text, int rows) {
    return ParseFeed(channel, encoding, text, rows);
}

// Accepts times from 60 seconds before the check to 5 seconds after it, allowing for the time
// between the parser stamping an undated item and this comparison.
bool NearNow(UnixTime32 t) {
    const UnixTime32 now = CurrentUnixTime();
    return t >= now - 60 && t <= now + 5;
}

TEST(FeedParser, FixturesGiveTheChannelAndItemFields) {
    for (const FeedCase& feed : kFeeds) {
        SCOPED_TRACE(feed.file);
        const std::string text =
            TestSupport::ReadFile(TestSupport::DataPath(std::string("feeds/") + feed.file));
        // An empty read means the fixture was not found or holds nothing; stopping here keeps that
        // from showing up as a parse failure.
        ASSERT_FALSE(text.empty());
        CFeedChannel channel;
        std::string encoding;
        ASSERT_TRUE(ParseText(channel, encoding, text, 0));
        EXPECT_EQ(encoding, feed.encoding);
        EXPECT_EQ(channel.GetTitle(), feed.title);
        EXPECT_EQ(channel.GetLink(), feed.link);
        EXPECT_EQ(channel.GetDescription(), feed.description);
        EXPECT_EQ(channel.GetImageUrl(), feed.imageUrl);
        EXPECT_EQ(channel.GetImageTitle(), feed.imageTitle);
        ASSERT_EQ(channel.GetItems().size(), feed.items.size());
        for (std::size_t i = 0; i < feed.items.size(); ++i) {
            SCOPED_TRACE(i);
            const ItemCase& want = feed.items[i];
            const CFeedItem& item = *channel.GetItems()[i];
            EXPECT_EQ(item.GetTitle(), want.title);
            EXPECT_EQ(item.GetLink(), want.link);
            EXPECT_EQ(item.GetSummary(), want.summary);
            EXPECT_EQ(item.GetContent(), want.content);
            if (want.published == kNow)
                EXPECT_TRUE(NearNow(item.GetPublished())) << item.GetPublished();
            else
                EXPECT_EQ(item.GetPublished(), want.published);
            EXPECT_EQ(item.GetAuthor(), want.author);
            EXPECT_EQ(item.GetSubject(), want.subject);
            EXPECT_EQ(item.GetGuid(), want.guid);
            EXPECT_EQ(item.GetComments(), want.comments);
            EXPECT_EQ(item.GetReply(), want.reply);
            // Every freshly parsed item starts unread and new, whatever the feed says.
            EXPECT_TRUE(item.IsUnread());
            EXPECT_TRUE(item.IsNew());
        }
    }
}

TEST(FeedParser, EnclosuresAreReadInOrder) {
    CFeedChannel channel;
    std::string encoding;
    ASSERT_TRUE(ParseText(channel, encoding,
                          TestSupport::ReadFile(TestSupport::DataPath("feeds/rss20.xml")), 0));
    ASSERT_FALSE(channel.GetItems().empty());
    // The first item of the fixture carries two enclosures, kept in document order; every later
    // item must have none.
    const std::vector<CEnclosure>& list = channel.GetItems()[0]->GetEnclosures();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], CEnclosure("http://media.example.net/a.mp3?x=1&y=2", 12345, "audio/mpeg"));
    EXPECT_EQ(list[1], CEnclosure("http://media.example.net/b.ogg", 0, "audio/ogg"));
    for (std::size_t i = 1; i < channel.GetItems().size(); ++i)
        EXPECT_TRUE(channel.GetItems()[i]->GetEnclosures().empty());

    // Odd attributes: a negative length becomes 0, a length beyond 32 bits is capped at INT32_MAX,
    // a missing type or url gives an empty string, and an enclosure with no attributes still makes
    // an entry. Parsing into the same channel replaces the fixture's items.
    ASSERT_TRUE(ParseText(channel, encoding,
                          "<rss><channel><item><title>t</title>"
                          "<enclosure url=\"a\" length=\"-7\" type=\"x\"/>"
                          "<enclosure url=\"b\" length=\"99999999999\"/>"
                          "<enclosure/></item></channel></rss>",
                          0));
    const std::vector<CEnclosure>& odd = channel.GetItems().at(0)->GetEnclosures();
    ASSERT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[0], CEnclosure("a", 0, "x"));
    EXPECT_EQ(odd[1], CEnclosure("b", INT32_MAX, ""));
    EXPECT_EQ(odd[2], CEnclosure("", 0, ""));
}

TEST(FeedParser, FailuresLeaveTheChannelAsItWas) {
    // Each document must be rejected: empty, without markup, cut inside an attribute, with a
    // mismatched closing tag, with an unquoted attribute, with an unclosed comment, with an rss
    // root holding no channel, or a web page.
    const char* documents[] = {
        "",
        "no markup at all",
        "<rss><channel><title>Cut in a tag</title><item><link href=\"x",
        "<rss><channel><item><title>Mismatched</titel></item></channel></rss>",
        "<rss><channel><title a=b>Unquoted</title></channel></rss>",
        "<?xml version=\"1.0\"?><!-- unclosed comment <rss/>",
        "<rss version=\"2.0\"><item><title>No channel</title></item></rss>",
        "<html><body><p>A web page, not a feed</p></body></html>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        CFeedChannel channel;
        std::string encoding = "before";
        ASSERT_TRUE(ParseText(channel, encoding,
                              "<rss><channel><title>Kept</title>"
                              "<link>http://kept/</link><item><title>Old"
                              "</title></item></channel></rss>",
                              0));
        // Reset because the successful parse wrote its own detected encoding; the failed parse
        // must leave this string untouched.
        encoding = "before";
        const CItemRef old = channel.GetItems().at(0);
        EXPECT_FALSE(ParseText(channel, encoding, document, 0));
        EXPECT_EQ(encoding, "before");
        EXPECT_EQ(channel.GetTitle(), "Kept");
        EXPECT_EQ(channel.GetLink(), "http://kept/");
        ASSERT_EQ(channel.GetItems().size(), 1u);
        // Compares references, so the channel must still hold the very same item object, not a
        // copy or a new one.
        EXPECT_EQ(channel.GetItems()[0], old);
    }
}

// The second parse is Atom with no link or image; the fields the first parse set must be cleared
// rather than kept alongside the new ones.
TEST(FeedParser, ASecondParseReplacesTheChannel) {
    CFeedChannel channel;
    std::string encoding;
    ASSERT_TRUE(ParseText(channel, encoding,
                          "<rss><channel><title>One</title><link>http://one/</link>"
                          "<image><url>http://one/i.png</url></image>"
                          "<item><title>A</title></item><item><title>B</title></item>"
                          "</channel></rss>",
                          0));
    ASSERT_TRUE(ParseText(channel, encoding,
                          "<feed><title>Two</title><entry><title>C</title></entry></feed>", 0));
    EXPECT_EQ(channel.GetTitle(), "Two");
    EXPECT_EQ(channel.GetLink(), "");
    EXPECT_EQ(channel.GetImageUrl(), "");
    ASSERT_EQ(channel.GetItems().size(), 1u);
    EXPECT_EQ(channel.GetItems()[0]->GetTitle(), "C");
}

TEST(FeedParser, ADocumentCutInsideContentKeepsTheItemsRead) {
    CFeedChannel channel;
    std::string encoding;
    // Unlike a document cut inside a tag, which is rejected, one cut inside element text is
    // accepted, and it keeps the items read so far, including the unfinished last one.
    ASSERT_TRUE(ParseText(channel, encoding,
                          "<rss><channel><title>Cut</title>"
                          "<item><title>Whole</title><link>http://a/</link></item>"
                          "<item><title>Cut</title><description>half a desc",
                          0));
    ASSERT_EQ(channel.GetItems().size(), 2u);
    EXPECT_EQ(channel.GetItems()[0]->GetTitle(), "Whole");
    EXPECT_EQ(channel.GetItems()[1]->GetTitle(), "Cut");
}

// The description is escaped HTML. The summary is its text with the div and each br turned into
// line ends, and the empty line left by the doubled br dropped.
TEST(FeedParser, SummariesLoseEmptyLinesAndKeepTheRowLimit) {
    const std::string feed = "<rss><channel><item><title>T</title><description>"
                             "&lt;div&gt;one&lt;/div&gt;&lt;br&gt;&lt;br&gt;two&lt;br&gt;"
                             "three&lt;br&gt;four</description></item></channel></rss>";
    const struct {
        int rows;
        const char* summary;
    } cases[] = {
        {0, "one\ntwo\nthree\nfour"}, {2, "one\ntwo"}, {1, "one"}, {9, "one\ntwo\nthree\nfour"}};
    for (const auto& c : cases) {
        CFeedChannel channel;
        std::string encoding;
        ASSERT_TRUE(ParseText(channel, encoding, feed, c.rows));
        ASSERT_EQ(channel.GetItems().size(), 1u);
        EXPECT_EQ(channel.GetItems()[0]->GetSummary(), c.summary) << c.rows;
        // The content itself is never cut.
        EXPECT_EQ(channel.GetItems()[0]->GetContent(),
                  "<div>one</div><br><br>two<br>three<br>four");
    }
}

// Entities are decoded, and decimal and hex numeric references give the same byte. Escaped tags
// stay as literal text, while markup in CDATA or inline elements is stripped to its text. A doubly
// escaped entity is decoded only once, and a zero reference is dropped with the doubled space it
// leaves collapsed to one.
TEST(FeedParser, TitlesAreDecodedPlainText) {
    const struct {
        const char* title;
        const char* expected;
    } cases[] = {
        {"<title>AT&amp;T &#233;t&#xE9;</title>", "AT&T \xE9t\xE9"},
        {"<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>", "<script>alert(1)</script>"},
        {"<title>1 &lt; 2</title>", "1 < 2"},
        {"<title><![CDATA[<b>Bold</b> &amp; more]]></title>", "Bold & more"},
        {"<title><![CDATA[if a < b then]]></title>", "if a < b then"},
        {"<title>A <em>marked</em> word</title>", "A marked word"},
        {"<title>&amp;lt;b&amp;gt;</title>", "&lt;b&gt;"},
        {"<title>Null &#0; byte</title>", "Null byte"},
    };
    for (const auto& c : cases) {
        CFeedChannel channel;
        std::string encoding;
        const std::string feed = std::string("<rss><channel><item>") + c.title +
                                 "<link>http://x/</link></item></channel></rss>";
        ASSERT_TRUE(ParseText(channel, encoding, feed, 0)) << c.title;
        ASSERT_EQ(channel.GetItems().size(), 1u);
        EXPECT_EQ(channel.GetItems()[0]->GetTitle(), c.expected) << c.title;
    }
}

// An item without a title of its own is named by its address, the channel's when it has none:
// still one line without blanks at its ends, however the address was written.
TEST(FeedParser, UntitledItemsTakeATidyTitle) {
    const struct {
        const char* feed;
        const char* title;
    } cases[] = {
        // As a fuzzer found it: cut short, with a raw CR in the channel's link.
        {"<r><channel><link>h\rw</link><item><title>", "h w"},
        {"<rss><channel><link> http://a.example/\r\n\tnews </link><item><title> </title>"
         "<description></description></item></channel></rss>",
         "http://a.example/ news"},
        {"<rss><channel><item><title/><link>http://a.example/&#13;&#10;x&#9;y</link></item>"
         "</channel></rss>",
         "http://a.example/ x y"},
        {"<feed><entry><title></title><link href=\"http://a.example/&#13;x\"/></entry></feed>",
         "http://a.example/ x"},
        {"<feed><entry><title>&#10;</title><link href=\"http://a.example/&#10;&#10;x\"/>"
         "</entry></feed>",
         "http://a.example/ x"},
    };
    // CR, LF and tabs in the address, raw or written as references, become single spaces, and
    // blanks at both ends are trimmed. A title holding only blanks or a line end counts as
    // missing.
    for (const auto& c : cases) {
        CFeedChannel channel;
        std::string encoding;
        ASSERT_TRUE(ParseText(channel, encoding, c.feed, 0)) << c.feed;
        ASSERT_EQ(channel.GetItems().size(), 1u) << c.feed;
        EXPECT_EQ(channel.GetItems()[0]->GetTitle(), c.title) << c.feed;
    }
}

// Each case puts the expected time in the element that must win and another time in the one that
// must lose: modified beats updated, and updated beats published.
TEST(FeedParser, AtomEntriesAreDatedByModifiedUpdatedOrPublished) {
    struct Case {
        const char* dates;
        UnixTime32 expected;
    } cases[] = {
        {"<modified>2004-01-02T03:04:05Z</modified><updated>2010-01-01T00:00:00Z</updated>",
         1073012645},
        {"<updated>2004-01-02T03:04:05Z</updated><published>2010-01-01T00:00:00Z</published>",
         1073012645},
        {"<published>2004-01-02T03:04:05Z</published>", 1073012645},
    };
    for (const auto& c : cases) {
        CFeedChannel channel;
        std::string encoding;
        std::string text = std::string("<feed><title>t</title><entry><title>e</title>") + c.dates +
                           "</entry></feed>";
        ASSERT_TRUE(ParseText(channel, encoding, text, 0)) << c.dates;
        ASSERT_EQ(channel.GetItems().size(), 1u);
        EXPECT_EQ(channel.GetItems()[0]->GetPublished(), c.expected) << c.dates;
    }
}

// Only the root's name decides the format: "feed" is Atom, any other root is read as RSS, and its
// Channel and Title elements are still found.
TEST(FeedParser, RootNamedFeedIsAtomAndAnythingElseRss) {
    CFeedChannel channel;
    std::string encoding;
    // An RSS document in another root still has its channel read.
    ASSERT_TRUE(ParseText(channel, encoding,
                          "<Feeds><Channel><Title>Odd root</Title><item><title>x</title></item>"
                          "</Channel></Feeds>",
                          0));
    EXPECT_EQ(channel.GetTitle(), "Odd root");
    EXPECT_EQ(channel.GetItems().size(), 1u);
    // A "feed" root is Atom even in capitals (names are lower-cased) and without entries.
    ASSERT_TRUE(ParseText(channel, encoding, "<FEED><title>Empty</title></FEED>", 0));
    EXPECT_EQ(channel.GetTitle(), "Empty");
    EXPECT_TRUE(channel.GetItems().empty());
}

// Swap exchanges all fields and items both ways, so a gets b's empty title and b gets a's item;
// Clear then empties both the title and the item list.
TEST(FeedParser, ChannelSwapAndClear) {
    CFeedChannel a;
    a.SetTitle("a");
    a.AddItem(MakeItem());
    CFeedChannel b;
    b.SetLink("b");
    a.Swap(b);
    EXPECT_EQ(a.GetTitle(), "");
    EXPECT_EQ(a.GetLink(), "b");
    EXPECT_TRUE(a.GetItems().empty());
    EXPECT_EQ(b.GetTitle(), "a");
    EXPECT_EQ(b.GetItems().size(), 1u);
    b.Clear();
    EXPECT_EQ(b.GetTitle(), "");
    EXPECT_TRUE(b.GetItems().empty());
}

} // namespace
