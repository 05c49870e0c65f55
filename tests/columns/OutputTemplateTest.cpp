// Output templates: the pattern compiler (fields, unresolved references, what stays literal),
// token records and the template's record and XML, the legacy list rewrite, and a feed
// column's rendering as golden HTML (unread font, font tracking, filters, sorting, limits,
// escaping of hostile values).
#include "columns/FeedChannel.h"
#include "columns/FeedOutput.h"
#include "columns/OutputFields.h"
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/XmlDocument.h"
#include "tests/columns/TestColumn.h"

#include <gtest/gtest.h>

namespace {

// Kind letters: L literal, F field (code), U unresolved (section.field#number).
std::string Describe(const COutputTokenList& tokens) {
    // Separators go only between tokens, so an empty list describes as an empty string, matching
    // the `{"", ""}` case.
    std::string out;
    for (const COutputToken& t : tokens) {
        if (!out.empty())
            out += "|";
        switch (t.GetKind()) {
        case COutputToken::Literal:
            out += "L:" + t.GetText();
            break;
        case COutputToken::Field:
            // The argument is shown only when non-empty, so `{item.title(12)}` reads `F11(12)` and
            // `{item.title}` plain `F11`.
            out += "F" + std::to_string(t.GetCode());
            if (!t.GetArgument().empty())
                out += "(" + t.GetArgument() + ")";
            break;
        case COutputToken::Unresolved:
            out += "U:" + t.GetSection() + "." + t.GetField() + "#" + std::to_string(t.GetNumber());
            break;
        }
    }
    return out;
}

// Every case must compile, even an unclosed brace; braces only form a reference around a
// `section.field` name with optional spaces at the ends. `"{{item.link}"` keeps the first brace as
// literal `{`, then F12. Upper-case names such as `{ITEM.TITLE}` come out unresolved. A number in
// parentheses after an unknown field becomes the unresolved token's number, or -1 without one.
TEST(OutputCompile, Table) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"", ""},
        {"plain", "L:plain"},
        {"<b>{item.title}</b>", "L:<b>|F11|L:</b>"},
        {"{ item.title }", "F11"},
        {"{item.title", "L:{item.title"},
        {"{$item.title}", "L:{$item.title}"},
        {"a}b{item.link}c", "L:a}b|F12|L:c"},
        {"{{item.link}", "L:{|F12"},
        {"{rss.title}{rss.image}", "F18|F21"},
        {"{web.price(7)}", "U:web.price#7"},
        {"{web.price}", "U:web.price#-1"},
        {"{.title}", "U:.title#-1"},
        {"{item.}", "U:item.#-1"},
        {"{item title}", "L:{item title}"},
        {"{item(x).title}", "L:{item(x).title}"},
        {"{item.title(a b)}", "L:{item.title(a b)}"},
        {"{item.title(12)}", "F11(12)"},
        {"{column.bodycolor}{column.hightlightcolor}", "F32|F33"},
        {"{ITEM.TITLE}", "U:ITEM.TITLE#-1"},
        {"x{item.date}y{item.comment}", "L:x|F17|L:y|F15"},
    };
    for (const auto& c : cases) {
        COutputTokenList tokens;
        EXPECT_TRUE(CompileTemplate(c.text, tokens));
        EXPECT_EQ(Describe(tokens), c.tokens) << c.text;
    }
}

// `OutputTokensText` writes the compiled tokens, not the source. The spaces in `{ item.title }`
// are dropped and the unresolved number vanishes (`{web.price(3)}` becomes `{web.price}`), while
// the literal `{.x}` and `{$a.b}` pass through unchanged.
TEST(OutputCompile, TextFormsWriteTheResolvedPatternBack) {
    const char* text = "<a href={item.link}>{ item.title }</a>{web.price(3)}{.x}{$a.b}";
    COutputTokenList tokens;
    CompileTemplate(text, tokens);
    EXPECT_EQ(OutputTokensText(tokens), "<a href={item.link}>{item.title}</a>{web.price}{.x}{$a.b}");
    EXPECT_EQ(ListFeedOutputFields().size(), 13u);
    EXPECT_EQ(ListFeedOutputFields()[4], "{item.subject}");
    // The lookup takes the field first and the section second; an empty field finds nothing (-1).
    EXPECT_EQ(LookupTemplateField("", "item"), -1);
    EXPECT_EQ(LookupTemplateField("hightlightcolor", "column"), 33);
}

// Runs the template's `Serialize` in storing mode into a memory stream and returns the bytes
// written.
std::string StoreTemplate(COutputTemplate& t) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    t.Serialize(ar);
    return stream.Bytes();
}

void LoadTemplate(const std::string& bytes, COutputTemplate& t) {
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    t.Serialize(ar);
}

// Storing the loaded copy again must give the same bytes. That covers every token kind, including
// the unresolved number -2, which stays negative.
TEST(OutputTemplateRecord, RoundTripsEveryTokenKindByteForByte) {
    COutputTemplate t;
    t.SetMaxOccure(3);
    t.SetPrologue("<table>");
    t.SetEpilogue("</table>");
    ASSERT_TRUE(t.SetPattern("<tr>{column.name}{web.cell(-2)}{item.title(x)}</tr>"));
    const std::string bytes = StoreTemplate(t);
    COutputTemplate back;
    LoadTemplate(bytes, back);
    EXPECT_EQ(back.GetMaxOccure(), 3);
    EXPECT_EQ(back.GetPrologue(), "<table>");
    EXPECT_EQ(back.GetEpilogue(), "</table>");
    EXPECT_EQ(back.GetPattern(), t.GetPattern());
    EXPECT_EQ(back.GetTokens(), t.GetTokens());
    EXPECT_EQ(back.GetTokens()[2].GetNumber(), -2);
    EXPECT_EQ(StoreTemplate(back), bytes);
}

TEST(OutputTemplateRecord, NegativeMaxOccureAndUnknownKinds) {
    COutputTemplate t;
    t.SetPattern("x");
    std::string bytes = StoreTemplate(t);
    // maxoccure is the first field after the chunk header.
    bytes[8] = '\xff';
    bytes[9] = '\xff';
    bytes[10] = '\xff';
    bytes[11] = '\xff';
    COutputTemplate back;
    LoadTemplate(bytes, back);
    EXPECT_EQ(back.GetMaxOccure(), 0);

    // A token kind the reader does not know is damage, not a silent loss.
    const std::size_t kindAt = bytes.size() - (8 + 4 + 1) - 4;
    std::string bad = bytes;
    bad[kindAt] = 7;
    COutputTemplate damaged;
    EXPECT_THROW(LoadTemplate(bad, damaged), CArchiveExeption);
}

// Only an exact legacy shape is rewritten on load: prologue `"<UL>"`, epilogue `"</UL>"`, a
// pattern opening with `"<LI>"` around a single `{page.title}`. Lower-case `"<ul>"`, another
// field, two fields or `"<P>"` are kept as they are. The `(4)` argument and trailing newline of
// the second case are not carried into the new pattern.
TEST(OutputTemplateRecord, LegacyListIsRewrittenToTheBox) {
    const struct {
        const char* prologue;
        const char* pattern;
        const char* epilogue;
        bool rewritten;
    } cases[] = {
        {"<UL>", "<LI>{page.title}</LI>", "</UL>", true},
        {"<UL>", "<LI>{page.title(4)}\n", "</UL>", true},
        {"<ul>", "<LI>{page.title}</LI>", "</UL>", false},
        {"<UL>", "<LI>{item.title}</LI>", "</UL>", false},
        {"<UL>", "<LI>{page.title}{page.link}</LI>", "</UL>", false},
        {"<UL>", "<P>{page.title}</P>", "</UL>", false},
    };
    for (const auto& c : cases) {
        COutputTemplate t;
        t.SetPrologue(c.prologue);
        t.SetEpilogue(c.epilogue);
        t.SetPattern(c.pattern);
        const std::string bytes = StoreTemplate(t);
        COutputTemplate back;
        LoadTemplate(bytes, back);
        // A rewritten template loses prologue and epilogue, and its tokens are compiled from the
        // new pattern, so they open with the `<div` literal.
        if (c.rewritten) {
            EXPECT_EQ(back.GetPrologue(), "");
            EXPECT_EQ(back.GetEpilogue(), "");
            EXPECT_EQ(back.GetPattern(),
                      "<div style=\"border: 1px solid #696969;padding: 6px; margin: 6px; "
                      "background-color: #F6F6F6; \">{page.title}</div>");
            EXPECT_EQ(Describe(back.GetTokens()).substr(0, 6), "L:<div");
        } else {
            EXPECT_EQ(back.GetPattern(), c.pattern) << c.pattern;
            EXPECT_EQ(back.GetPrologue(), c.prologue);
        }
    }
}

// Indent level 1 puts one tab before each tag. The texts are percent-encoded inside CDATA (`<`
// %3C, `>` %3E, `'` %27), so the pattern's own `]]>` becomes `]]%3E` and cannot end the section
// early. The empty epilogue gets no element at all.
TEST(OutputTemplateXml, WritesEncodedTextsAndReadsThemBack) {
    COutputTemplate t;
    t.SetMaxOccure(2);
    t.SetPrologue("<h1>it's</h1>");
    t.SetPattern("<p>{item.title}]]>{a.b}</p>");
    std::string xml;
    t.WriteXml(xml, 1);
    EXPECT_EQ(xml, "\t<output maxoccure='2'>\n"
                   "\t\t<prologue><![CDATA[%3Ch1%3Eit%27s%3C/h1%3E]]></prologue>\n"
                   "\t\t<pattern><![CDATA[%3Cp%3E{item.title}]]%3E{a.b}%3C/p%3E]]></pattern>\n"
                   "\t</output>\n");
    XML::Document doc;
    ASSERT_TRUE(doc.Parse(xml));
    COutputTemplate back;
    back.ReadXml(*doc.GetRoot(), true);
    EXPECT_EQ(back.GetMaxOccure(), 2);
    EXPECT_EQ(back.GetPrologue(), t.GetPrologue());
    EXPECT_EQ(back.GetPattern(), t.GetPattern());
    EXPECT_EQ(back.GetEpilogue(), "");

    // With `maxoccure` 0 and empty texts, neither the attribute nor any child element is written.
    COutputTemplate empty;
    std::string bare;
    empty.WriteXml(bare, 0);
    EXPECT_EQ(bare, "<output>\n</output>\n");
}

// Rendering of a feed column.
class FeedOutputTest : public ::testing::Test {
protected:
    // Both settings are global; `TearDown` puts them back so later tests see their old values.
    // Sorting off keeps items in the order added.
    void SetUp() override {
        m_saved = {g_Settings.sortedOutput, g_Settings.unreadColor};
        g_Settings.sortedOutput = false;
        g_Settings.unreadColor = "#FF0000";
        m_channel.SetTitle("Chan & Co");
        m_channel.SetLink("http://example.com/");
        m_channel.SetDescription("About <us>");
        m_channel.SetImageUrl("http://example.com/logo.png");
        m_channel.SetImageTitle("Logo \"x\"");
    }
    void TearDown() override {
        g_Settings.sortedOutput = m_saved.first;
        g_Settings.unreadColor = m_saved.second;
    }
    // The default time 1000000000 seconds after the Unix epoch is 2001-09-09 01:46:40 UTC, which
    // the date field renders below.
    CItemRef Add(const std::string& title, bool unread, UnixTime32 published = 1000000000) {
        CItemRef item = MakeItem();
        item->SetTitle(title);
        item->SetLink("http://example.com/" + title);
        item->SetDescription("<p>" + title + "</p>");
        item->SetUnread(unread);
        item->SetPublished(published);
        m_column.AddItem(item);
        return item;
    }
    // Each call replaces the column's pattern before rendering, so every expectation sees only its
    // own pattern.
    std::string Render(const std::string& pattern, bool unreadOnly = false) {
        m_column.SetOutputPattern(pattern);
        std::string out;
        RenderFeedOutput(m_column, m_channel, out, unreadOnly);
        return out;
    }

    std::pair<bool, std::string> m_saved;
    CTestColumn m_column;
    CFeedChannel m_channel;
};

TEST_F(FeedOutputTest, GoldenFields) {
    CItemRef a = Add("a", false);
    a->SetComments("http://example.com/c?a=1&b=2");
    a->SetAuthor("Ann <ann@x>");
    a->SetGuid("g1");
    a->SetSubject("s");
    // The author's angle brackets are escaped, while the guid and subject pass through plain.
    EXPECT_EQ(Render("[{item.title}|{item.author}|{item.guid}|{item.subject}]"),
              "[a|Ann &lt;ann@x&gt;|g1|s]");
    // The comments address is wrapped in a link with a fixed label, and its `&` becomes `&amp;`
    // inside `href`.
    EXPECT_EQ(Render("{item.comment}"),
              "<a href=\"http://example.com/c?a=1&amp;b=2\">(Read Comments)</a>");
    EXPECT_EQ(Render("{rss.title}/{rss.link}/{rss.description}"),
              "Chan &amp; Co/http://example.com//About &lt;us&gt;");
    EXPECT_EQ(Render("{rss.image}"),
              "<img src=\"http://example.com/logo.png\" alt=\"Logo &quot;x&quot;\">");
    // Unresolved references write nothing; other codes show the content.
    EXPECT_EQ(Render("{item.description}{item.content}{web.x}{column.name}"),
              "<p>a</p><p>a</p><p>a</p>");
    // The default published time traced above, shown as month/day/year with a 12-hour clock.
    EXPECT_EQ(Render("{item.date}"), "09/09/2001 01:46:40 AM");
    a->SetComments("");
    // An empty comments address writes nothing, leaving the surrounding literals.
    EXPECT_EQ(Render("<i>{item.comment}</i>"), "<i></i>");
}

// For an unread item, only one field per rendered pattern is wrapped in the unread colour: the
// first one not already inside a pattern's `<font color=...>`. A `<FONT size=2>` without a colour
// does not stop the wrap, and the channel's description is wrapped like an item field.
TEST_F(FeedOutputTest, UnreadFontAndFontTracking) {
    Add("n", true);
    EXPECT_EQ(Render("{item.title}:{item.description}"), "<font color=#FF0000>n</font>:<p>n</p>");
    EXPECT_EQ(Render("{item.description}"), "<font color=#FF0000><p>n</p></font>");
    EXPECT_EQ(Render("{rss.description}"), "<font color=#FF0000>About &lt;us&gt;</font>");
    EXPECT_EQ(Render("<font color=black>{item.title}</font>{item.description}"),
              "<font color=black>n</font><font color=#FF0000><p>n</p></font>");
    EXPECT_EQ(Render("<FONT size=2>{item.title}</FONT>"),
              "<FONT size=2><font color=#FF0000>n</font></FONT>");
}

// Five items are added, but "gone" is deleted and "spam" is declined by the title filter, so at
// most old (100), new (300) and mid (200, unread) can show. A limit of 0, or one above three,
// shows all three. The sorted order expected is mid, new, old, and "unread only" leaves just mid.
TEST_F(FeedOutputTest, SelectionLimitsSortingAndFilters) {
    Add("old", false, 100);
    Add("new", false, 300);
    CItemRef gone = Add("gone", true, 400);
    gone->SetDeleted(true);
    Add("mid", true, 200);
    Add("spam", true, 500);
    m_column.SetFilters({CRssFilterRule("spam", "yes", "decline", "title")});
    const struct {
        std::int32_t maxOccure;
        bool sorted;
        bool unreadOnly;
        const char* out;
    } cases[] = {
        {0, false, false, "old,new,mid,"}, {2, false, false, "old,new,"},
        {1, false, false, "old,"},         {3, false, false, "old,new,mid,"},
        {0, true, false, "mid,new,old,"},  {0, false, true, "mid,"},
        {2, true, true, "mid,"},
    };
    // With no unread colour, unread items get no extra font tag, so the scan below finds only the
    // pattern's own `<font color=x>`.
    g_Settings.unreadColor.clear();
    for (const auto& c : cases) {
        m_column.SetMaxOccure(c.maxOccure);
        g_Settings.sortedOutput = c.sorted;
        std::string out = Render("<font color=x>{item.title}</font>,", c.unreadOnly);
        std::string names;
        // Each `"x>"` ends the pattern's font tag; the title runs from there to the next `<`.
        for (std::size_t at = 0; (at = out.find("x>", at)) != std::string::npos;) {
            at += 2;
            names += out.substr(at, out.find('<', at) - at) + ",";
        }
        EXPECT_EQ(names, c.out) << c.maxOccure << c.sorted << c.unreadOnly;
    }
    // While the column is marked as updating, rendering writes nothing at all.
    m_column.SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(Render("{item.title}"), "");
}

// Values written into attributes are quoted when the pattern leaves them bare, and escaped for the
// quote the pattern uses (`&quot;` or `&#39;`). A link whose scheme is `javascript:`, in any
// letter case and after leading spaces, is written as an empty value. Titles are escaped as text.
TEST_F(FeedOutputTest, HostileValuesStayInTheirPlace) {
    CItemRef a = Add("t", false);
    const struct {
        const char* link;
        const char* title;
        const char* pattern;
        const char* out;
    } cases[] = {
        {"http://x/ onmouseover=alert(1)", "t", "<a href={item.link}>",
         "<a href=\"http://x/ onmouseover=alert(1)\">"},
        {"http://x/\" onclick=\"a()", "t", "<a href=\"{item.link}\">",
         "<a href=\"http://x/&quot; onclick=&quot;a()\">"},
        {"http://x/' onclick='a()", "t", "<a href='{item.link}'>",
         "<a href='http://x/&#39; onclick=&#39;a()'>"},
        {"javascript:alert(1)", "t", "<a href={item.link}>", "<a href=\"\">"},
        {" JaVaScRiPt:alert(1)", "t", "<a href='{item.link}'>", "<a href=''>"},
        {"http://x/", "<script>alert(1)</script>", "<b>{item.title}</b>",
         "<b>&lt;script&gt;alert(1)&lt;/script&gt;</b>"},
        {"http://x/", "a\" b", "<img alt={item.title}>", "<img alt=\"a&quot; b\">"},
    };
    for (const auto& c : cases) {
        a->SetLink(c.link);
        a->SetTitle(c.title);
        EXPECT_EQ(Render(c.pattern), c.out) << c.pattern << " " << c.link;
    }
}

// `SetOutputPattern` stores the text and its tokens together. `SetOutputTexts` takes prologue,
// pattern and epilogue, and recompiles the tokens from the middle one, here giving F19 for
// `{rss.link}`.
TEST(FeedColumnPattern, SetOutputPatternKeepsTextAndTokensTogether) {
    CTestColumn column;
    ASSERT_TRUE(column.SetOutputPattern("<b>{item.title}</b>"));
    EXPECT_EQ(column.GetPatternText(), "<b>{item.title}</b>");
    EXPECT_EQ(Describe(column.GetOutputTokens()), "L:<b>|F11|L:</b>");
    column.SetOutputTexts("p", "{rss.link}", "e");
    EXPECT_EQ(Describe(column.GetOutputTokens()), "F19");
}

} // namespace

namespace {

// Little-endian bytes of `v` through an unsigned cast, so 12 gives `"\x0c\0\0\0"` and -1 gives
// four 0xff bytes.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return s;
}

std::string StoreEntry(CTreeEntry& entry) {
    CMemoryArchiveStream stream;
    CArchive ar(stream, CArchive::Storing);
    entry.Store(ar);
    return stream.Bytes();
}

// `Store` writes a leading int ahead of the entry's chunk; it is read off first because `Load`
// starts after it.
void LoadEntry(const std::string& bytes, CTreeEntry& entry) {
    CMemoryArchiveStream stream(bytes);
    CArchive ar(stream, CArchive::Loading);
    ar.ReadInt();
    entry.Load(ar);
}

// The column's record carries the compiled tokens, including an unresolved reference with its
// number 3 and a field argument, and storing the loaded column gives the same bytes.
TEST(RssColumnTokens, TheRecordKeepsTheTokensItHolds) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CRssColumn column;
    column.SetUrl("http://example.com/feed.xml");
    column.SetOutputTexts("<ul>", "<li>{item.title}{old.field(3)}{item.link(x)}</li>", "</ul>");
    const std::string bytes = StoreEntry(column);
    CRssColumn back;
    LoadEntry(bytes, back);
    EXPECT_EQ(back.GetOutputTokens(), column.GetOutputTokens());
    EXPECT_EQ(Describe(back.GetOutputTokens()), "L:<li>|F11|U:old.field#3|F12(x)|L:</li>");
    EXPECT_EQ(StoreEntry(back), bytes);
}

TEST(RssColumnTokens, ARecordWithoutTokensGetsThemFromItsText) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CRssColumn column;
    column.SetOutputTexts("", "<b>{item.title}</b>", "");
    const std::string bytes = StoreEntry(column);
    std::string tokens;
    {
        CMemoryArchiveStream s;
        CArchive ar(s, CArchive::Storing);
        COutputTokenList list = column.GetOutputTokens();
        SerializeOutputTokens(ar, list);
        tokens = s.Bytes();
    }
    // The token list as older builds wrote it: a count of 0. The column has no items and no
    // filters, so no chunk follows the tokens and the rest of the record moves unchanged.
    // Found by its first chunk header, which names its own place in the record.
    std::size_t at = std::string::npos;
    // Looks for the place where the record holds the token list's first 8 bytes, followed by a
    // little-endian int equal to the offset just past them. For example, a match at i = 40 needs
    // `Le32(48)` at offset 48.
    for (std::size_t i = 0; i + 12 <= bytes.size() && at == std::string::npos; ++i) {
        if (bytes.compare(i, 8, tokens, 0, 8) == 0 &&
            bytes.compare(i + 8, 4, Le32(static_cast<std::int32_t>(i + 8))) == 0)
            at = i;
    }
    ASSERT_NE(at, std::string::npos);
    CMemoryArchiveStream out;
    {
        CArchive ar(out, CArchive::Storing);
        // The rebuilt record writes its leading 5 and a fresh chunk, so the original's first 12
        // bytes are skipped. Everything up to the token list is copied, a count of 0 stands in for
        // the list, and the rest is copied after it.
        ar.WriteInt(5);
        ar.BeginChunk();
        ar.Write(bytes.data() + 12, at - 12);
        ar.WriteInt(0);
        ar.Write(bytes.data() + at + tokens.size(), bytes.size() - at - tokens.size());
        ar.EndChunk();
    }
    CRssColumn back;
    // With no tokens in the record, loading compiles them from the stored pattern text.
    LoadEntry(out.Bytes(), back);
    EXPECT_EQ(back.GetPatternText(), "<b>{item.title}</b>");
    EXPECT_EQ(Describe(back.GetOutputTokens()), "L:<b>|F11|L:</b>");
}

} // namespace
