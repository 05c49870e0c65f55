// The preview's item page and the XSL record as golden text: every token by column kind, the
// fall-backs (title from the description, link from the guid, content from link and title),
// comments with and without the reply link, enclosures, a failed column's error texts, and
// feed values that try to leave their place (quotes, "&", markup, script addresses).
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlTextTools.h"
#include "mainwindow/PreviewPage.h"
#include "mainwindow/XslRecord.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each token sits inside a one-letter tag and brackets, so the golden strings show exactly what
// replaced it, an empty replacement shows as an empty pair, and a token the page leaves alone
// shows as its own literal text.
const char* const kTemplate =
    "I[<<RSSCOLUMN.IMAGE>>]T[<<RSSCOLUMN.TITLE>>]L[<<RSSCOLUMN.LINK>>]l[<<RSSITEM.LINK>>]"
    "t[<<RSSITEM.TITLE>>]c[<<RSSITEM.CONTENT>>]m[<<RSSITEM.COMMENTS>>]d[<<RSSITEM.DATE>>]"
    "e[<<RSSITEM.ENCLOSURES>>]";

// The exact reply markup the page writes after a comments link; the hostile-values case builds its
// expected text from it so the comparison stays byte for byte.
const char* const kReplyLink = "<a onClick=window.external.postComment()>&nbsp;&nbsp;<b><font "
                               "color=blue><span style=\"cursor:hand;\">(post reply)</span>"
                               "</font></b></a>";

// The fields in the order MakeTestItem stores them; content goes into the item's description, and
// an empty string stands for an absent field, which is what triggers the fall-backs.
struct ItemValues {
    const char* title;
    const char* link;
    const char* guid;
    const char* content;
    const char* comments;
    const char* reply;
};

// Every field is set, empty ones included, and the publish time is fixed, so every feed case
// renders the date token as the same "[2006.01.02 15:04]".
CItemRef MakeTestItem(const ItemValues& v) {
    CItemRef item = MakeItem();
    item->SetTitle(v.title);
    item->SetLink(v.link);
    item->SetGuid(v.guid);
    item->SetDescription(v.content);
    item->SetComments(v.comments);
    item->SetReply(v.reply);
    item->SetPublished(1136214245); // 2006-01-02 15:04:05 UTC
    return item;
}

// One RSS column with a title and a channel link, shared by the tests; a test may replace its
// channel or title, or set its error state, before building.
class PreviewPageTest : public ::testing::Test {
protected:
    // The channel link is what fills L[] in the golden strings, until a test sets a channel of its
    // own.
    void SetUp() override {
        CFeedChannel channel;
        channel.SetLink("http://site.example/");
        m_rss.SetChannel(channel);
        m_rss.SetTitle("Site");
    }
    // A fresh page is built each call with the default texts and must succeed; the whole page is
    // kept in m_last so a test can also check the title, content and reply address it carries
    // beside the html.
    std::string Page(const CTreeEntry& column, const CFeedItem& item) {
        CPreviewPage page;
        EXPECT_TRUE(BuildPreviewPage(kTemplate, column, item, CPreviewTexts(), page));
        m_last = page;
        return page.html;
    }
    CRssColumn m_rss;
    CPreviewPage m_last;
};

// Image, column title and column link stay the same in every case because the column is unchanged,
// so each case differs only in the item tokens.
TEST_F(PreviewPageTest, FeedItemGolden) {
    const struct {
        ItemValues item;
        std::string page;
    } kCases[] = {
        {{"One", "http://a.example/1", "", "<p>Body</p>", "", ""},
         "I[]T[Site]L[http://site.example/]l[http://a.example/1]t[One]c[<p>Body</p>]m[]"
         "d[[2006.01.02 15:04]]e[]"},
        // No title: the description's text cut at a word to 50 characters.
        {{"", "http://a.example/2", "",
          "<p>The quick brown fox jumps over the lazy dog and then <b>runs</b> far away</p>", "",
          ""},
         "I[]T[Site]L[http://site.example/]l[http://a.example/2]"
         "t[The quick brown fox jumps over the lazy dog and then]"
         "c[<p>The quick brown fox jumps over the lazy dog and then <b>runs</b> far away</p>]"
         "m[]d[[2006.01.02 15:04]]e[]"},
        // No link: the guid when it holds an address; no content: link and title.
        {{"G", "", "http://a.example/guid", "", "", ""},
         "I[]T[Site]L[http://site.example/]l[http://a.example/guid]t[G]"
         "c[<a href=\"http://a.example/guid\">G</a>]m[]d[[2006.01.02 15:04]]e[]"},
        {{"G", "", "tag:a.example,2006:1", "x", "", ""},
         "I[]T[Site]L[http://site.example/]l[]t[G]c[x]m[]d[[2006.01.02 15:04]]e[]"},
        // Comments, then the reply link; a reply address alone shows nothing.
        {{"C", "", "", "x", "http://a.example/c", "http://a.example/r"},
         "I[]T[Site]L[http://site.example/]l[]t[C]c[x]"
         "m[<a href=\"http://a.example/c\">(Read Comments)</a><a "
         "onClick=window.external.postComment()>&nbsp;&nbsp;<b><font color=blue><span "
         "style=\"cursor:hand;\">(post reply)</span></font></b></a>]d[[2006.01.02 15:04]]e[]"},
        {{"C", "", "", "x", "", "http://a.example/r"},
         "I[]T[Site]L[http://site.example/]l[]t[C]c[x]m[]d[[2006.01.02 15:04]]e[]"},
        // Values that try to leave their place.
        {{"a \"q\" <b>&amp;", "http://a.example/?x=1&y=\"2\"<", "",
          "<p onclick=\"alert(1)\">hi</p><script>alert(2)</script>", "javascript:alert(3)",
          "http://a.example/r"},
         // An address holding a quote or markup is not offered.
         "I[]T[Site]L[http://site.example/]l[]"
         "t[a &quot;q&quot; &lt;b&gt;&amp;amp;]c[<p>hi</p>]m[(Read Comments)" +
             std::string(kReplyLink) + "]d[[2006.01.02 15:04]]e[]"},
        {{"<img src=x onerror=alert(1)>", "javascript:alert(1)", "", "", "", ""},
         "I[]T[Site]L[http://site.example/]l[]t[&lt;img src=x onerror=alert(1)&gt;]"
         "c[&lt;img src=x onerror=alert(1)&gt;]m[]d[[2006.01.02 15:04]]e[]"},
    };
    // The item's title is printed on failure to tell the cases apart; the untitled case prints an
    // empty name.
    for (const auto& c : kCases) {
        CItemRef item = MakeTestItem(c.item);
        EXPECT_EQ(Page(m_rss, *item), c.page) << c.item.title;
    }
}

// The channel link is a script address, so L[] comes out empty, while the image address keeps its
// query with "&" escaped and the column title's markup is escaped.
TEST_F(PreviewPageTest, EnclosuresImageAndShownTexts) {
    CFeedChannel channel;
    channel.SetLink("javascript:alert(1)");
    channel.SetImageUrl("http://site.example/logo.png?a=1&b=2");
    m_rss.SetChannel(channel);
    m_rss.SetTitle("<Site & Co>");
    CItemRef item = MakeTestItem({"E", "http://a.example/e", "", "<i>c</i>", "", "http://r"});
    item->AddEnclosure(CEnclosure("http://a.example/1.mp3", 1024, "audio/mpeg"));
    item->AddEnclosure(CEnclosure("http://a.example/2.mp3?a&b", 2048, "audio/mpeg"));
    item->AddEnclosure(CEnclosure("javascript:alert(1)", 0, "x"));
    // The expected text also fixes the size format: 1024 stays "1024 bytes", 2048 becomes "2 KB "
    // with a trailing space, 0 is "0 bytes", and the script enclosure keeps its text but gets an
    // empty href.
    const std::string page = Page(m_rss, *item);
    EXPECT_EQ(page,
              "I[<img src=\"http://site.example/logo.png?a=1&amp;b=2\" align=right/>]"
              "T[&lt;Site &amp; Co&gt;]L[]l[http://a.example/e]t[E]c[<i>c</i>]m[]"
              "d[[2006.01.02 15:04]]e["
              "<hr><div id=enclosure><a href=\"http://a.example/1.mp3\">http://a.example/1.mp3"
              "</a>&nbsp1024 bytes</div>"
              "<hr><div id=enclosure><a href=\"http://a.example/2.mp3?a&amp;b\">"
              "http://a.example/2.mp3?a&amp;b</a>&nbsp2 KB </div>"
              "<hr><div id=enclosure><a href=\"\">javascript:alert(1)</a>&nbsp0 bytes</div>]")
        << page;
    // Beside the html the page carries the item's title and content as given, unescaped.
    EXPECT_EQ(m_last.title, "E");
    EXPECT_EQ(m_last.content, "<i>c</i>");
    EXPECT_EQ(m_last.replyAddress, ""); // no comments address: no reply link
}

// With the error flag set, the content holds the error text for the last result, title and link
// are empty, the date token stays literal and the enclosure is left out.
TEST_F(PreviewPageTest, FailedColumnShowsEveryErrorText) {
    CItemRef item = MakeTestItem({"T", "http://a.example/", "", "c", "http://c", "http://r"});
    item->AddEnclosure(CEnclosure("http://a.example/1.mp3", 1, "audio/mpeg"));
    m_rss.SetError(true);
    // Each listed code must produce a non-empty text; 999 gets the fall-back text checked below.
    for (std::int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 160, 161, 162, 163, 164, 165, 166, 999}) {
        m_rss.SetLastResult(code);
        const std::string page = Page(m_rss, *item);
        EXPECT_EQ(page, "I[]T[Site]L[http://site.example/]l[]t[]c[" + UpdateErrorText(code) +
                            "]m[]d[<<RSSITEM.DATE>>]e[]")
            << code;
        EXPECT_FALSE(UpdateErrorText(code).empty()) << code;
    }
    // The error text goes into the page as markup rather than escaped text, so the "<br>" inside
    // code 7's text survives.
    m_rss.SetLastResult(7);
    EXPECT_NE(Page(m_rss, *item).find("Authentication failed.<br> Open column"), std::string::npos);
    EXPECT_EQ(UpdateErrorText(999), "Unknown Error");
    // Without the error flag the item shows.
    m_rss.SetError(false);
    // The last result is still 7 here; only the flag decides whether the item or the error shows.
    EXPECT_NE(Page(m_rss, *item).find("t[T]"), std::string::npos);
}

// For a memories folder the date and enclosure tokens are left as literal text, L[] is empty, the
// folder title is escaped, and the comments link comes without the reply link although a reply
// address is set.
TEST_F(PreviewPageTest, MemoriesFolderLeavesDateAndEnclosures) {
    CMemoryFolder folder;
    folder.SetTitle("Saved <1>");
    CItemRef item = MakeTestItem({"M", "http://a.example/m", "", "c", "http://c", "http://r"});
    item->AddEnclosure(CEnclosure("http://a.example/1.mp3", 1, "audio/mpeg"));
    EXPECT_EQ(Page(folder, *item), "I[]T[Saved &lt;1&gt;]L[]l[http://a.example/m]t[M]c[c]"
                                   "m[<a href=\"http://c\">(Read Comments)</a>]d[<<RSSITEM.DATE>>]"
                                   "e[<<RSSITEM.ENCLOSURES>>]");
}

// An empty template makes the build fail and leaves the page's html empty.
TEST_F(PreviewPageTest, NothingBuiltWithoutTemplate) {
    CItemRef item = MakeTestItem({"T", "", "", "", "", ""});
    CPreviewPage page;
    EXPECT_FALSE(BuildPreviewPage("", m_rss, *item, CPreviewTexts(), page));
    EXPECT_EQ(page.html, "");
}

// Web items come from a search template's matches, whose fields are read by the names in the
// pattern; the content is cleaned, with the image's src made absolute against the column's address
// and its onerror dropped.
TEST(PreviewWebItem, FieldsByNameAndFallbacks) {
    CWebColumn column;
    column.SetTitle("Web & Co");
    column.SetUrl("http://web.example/list?a=1&b=2");
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("news");
    search->SetPattern("<i>{title}</i><u>{link}</u><p>{description}</p>", 135);
    const std::string html = "<i>One &amp; two</i><u>http://web.example/1</u><p><b>Body</b> "
                             "<img src=x onerror=alert(1)></p>"
                             "<i></i><u></u><p>Second body text</p>";
    // The pattern occurs twice in the html, so two results; the second has an empty title and
    // link, which exercises the fall-backs.
    search->Match(html.data(), html.size(), CArchiveRule());
    ASSERT_EQ(search->GetResults().size(), 2u);
    // The raw pointer is taken before the column takes ownership, so the results can still be
    // reached; it stays valid while the column lives.
    CSearchTemplate* s = search.get();
    column.AddSearchTemplate(std::move(search));

    CPreviewPage page;
    ASSERT_TRUE(BuildPreviewPage(kTemplate, column, *s->GetResults()[0], CPreviewTexts(), page));
    EXPECT_EQ(page.html, "I[]T[Web &amp; Co]L[http://web.example/list?a=1&amp;b=2]"
                         "l[http://web.example/1]t[One &amp; two]"
                         "c[<b>Body</b> <img src=\"http://web.example/x\" />]m[]d[]e[]");
    // No title: the content's text; no link: the column's address.
    ASSERT_TRUE(BuildPreviewPage(kTemplate, column, *s->GetResults()[1], CPreviewTexts(), page));
    EXPECT_EQ(page.html, "I[]T[Web &amp; Co]L[http://web.example/list?a=1&amp;b=2]"
                         "l[http://web.example/list?a=1&amp;b=2]t[Second body text]"
                         "c[Second body text]m[]d[]e[]");
}

// The record every XSL style reads: well-formed whatever the feed holds.
TEST(XslRecord, EscapedAndWellFormed) {
    // In the record's text only "&" and "<" are escaped, so ">" stays, as in "&lt;c>"; the content
    // is stored as escaped text after its onclick and script are removed, which turns "&amp;" into
    // "&amp;amp;".
    CRssColumn column;
    CFeedChannel channel;
    channel.SetLink("http://site.example/?a=1&b=2");
    channel.SetImageUrl("http://site.example/i.png?x&y");
    column.SetChannel(channel);
    column.SetTitle("A & B <c>");
    CItemRef item = MakeTestItem({"T & <t>", "http://a.example/?p=1&q=<2>", "",
                                  "<p onclick=x>a &amp; b</p><script>s()</script>",
                                  "http://c.example/?a&b", ""});
    item->AddEnclosure(CEnclosure("http://e.example/?a&b", 5, "audio/x"));
    std::string record;
    ASSERT_TRUE(BuildXslRecord(column, *item, CPreviewTexts(), record));
    // rfind from position 0 can only match at the start, so this is a prefix check on the whole
    // feed part.
    EXPECT_EQ(record.rfind("<?xml version=\"1.0\"?><record><feed><link>http://site.example/"
                           "?a=1&amp;b=2</link><title>A &amp; B &lt;c></title><image>"
                           "http://site.example/i.png?x&amp;y</image></feed><item>",
                           0),
              0u)
        << record;
    EXPECT_NE(record.find("<title>T &amp; &lt;t></title>"), std::string::npos);
    EXPECT_NE(record.find("<link>http://a.example/?p=1&amp;q=&lt;2></link>"), std::string::npos);
    EXPECT_NE(record.find("<content>&lt;p>a &amp;amp; b&lt;/p></content>"), std::string::npos)
        << record;
    XML::Document doc;
    // Parsing must not throw, which is what makes the record well-formed whatever the feed values
    // hold.
    EXPECT_NO_THROW(doc.Parse(record));

    // Memories: the link is "empty" and the title escaped too.
    CMemoryFolder folder;
    folder.SetTitle("Mine & yours");
    // The same record string is reused; the build fills it for the folder.
    ASSERT_TRUE(BuildXslRecord(folder, *item, CPreviewTexts(), record));
    EXPECT_NE(record.find("<feed><link>empty</link><title>Mine &amp; yours</title></feed>"),
              std::string::npos);
    EXPECT_NO_THROW(doc.Parse(record));
}

// Every address the record hands a style, by column kind: a style writes them as href and src,
// so a script address never reaches one, whichever field carries it.
TEST(XslRecord, AddressesPassOnlyWhenSafe) {
    struct Case {
        const char* address;
        bool kept;
    };
    // Script schemes are rejected through a leading blank, mixed case and an embedded tab, and
    // data: addresses are rejected as well.
    const Case kCases[] = {
        {"http://a.example/x?a=1", true}, {"https://a.example/", true},
        {"javascript:alert(1)", false},   {" JavaScript:alert(1)", false},
        {"java\tscript:alert(1)", false}, {"vbscript:msgbox(1)", false},
        {"data:text/html,<b>", false},
    };
    for (const Case& c : kCases) {
        const std::string escaped = XML::EscapeXmlAttribute(c.address);
        // The expected element text is the attribute-escaped address when it is kept, and nothing
        // when it is rejected.
        const std::string shown = c.kept ? escaped : std::string();
        CRssColumn rss;
        CFeedChannel channel;
        channel.SetLink(c.address);
        rss.SetChannel(channel);
        rss.SetTitle("Site");
        CItemRef item = MakeTestItem({"T", c.address, "", "c", c.address, ""});
        item->AddEnclosure(CEnclosure(c.address, 5, "audio/x"));
        std::string record;
        ASSERT_TRUE(BuildXslRecord(rss, *item, CPreviewTexts(), record));
        EXPECT_NE(record.find("<feed><link>" + shown + "</link>"), std::string::npos)
            << c.address << "\n"
            << record;
        // The search starts at "<item>" so it finds the item's link and not the feed's.
        EXPECT_NE(record.find("<link>" + shown + "</link>", record.find("<item>")),
                  std::string::npos)
            << c.address << "\n"
            << record;
        // A rejected address must appear nowhere in the record, comments and enclosure fields
        // included.
        if (!c.kept) {
            EXPECT_EQ(record.find(escaped), std::string::npos) << c.address << "\n" << record;
        }

        // A web column's title stands in for its feed's link.
        CWebColumn web;
        // The web column's title carries the address; it must fill the feed's link only when kept,
        // while the title element always holds the full escaped text.
        web.SetTitle(c.address);
        web.SetUrl("http://web.example/list");
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName("news");
        search->SetPattern("<i>{title}</i><u>{link}</u><p>{description}</p>", 135);
        const std::string html = "<i>One</i><u>" + std::string(c.address) + "</u><p>Body</p>";
        search->Match(html.data(), html.size(), CArchiveRule());
        ASSERT_EQ(search->GetResults().size(), 1u) << c.address;
        CSearchTemplate* s = search.get();
        web.AddSearchTemplate(std::move(search));
        ASSERT_TRUE(BuildXslRecord(web, *s->GetResults()[0], CPreviewTexts(), record));
        EXPECT_NE(record.find("<feed><link>" + shown + "</link><title>" + escaped + "</title>"),
                  std::string::npos)
            << c.address << "\n"
            << record;
        // find returns the first match: a kept address must first appear as the feed's link, 6
        // characters (the length of "<feed>") into "<feed><link>"; a rejected one must never
        // appear as a link.
        EXPECT_EQ(record.find("<link>" + escaped + "</link>"),
                  c.kept ? record.find("<feed><link>") + 6 : std::string::npos)
            << c.address << "\n"
            << record;
        XML::Document doc;
        // Each address must still leave a record that parses.
        EXPECT_NO_THROW(doc.Parse(record)) << c.address;
    }
}

} // namespace
