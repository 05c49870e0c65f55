// A web column's output as golden HTML: repetitions over one and two templates, maxoccure
// 1/2/3 (N shows N), deleted, unread-only and filtered records, the column fields, the
// unread highlight, and the list and single-record forms.
#include "columns/OutputTemplate.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/WebOutput.h"

#include <gtest/gtest.h>

namespace {

class WebOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are globals shared by every test, so their old values are kept here and
        // put back in TearDown.
        m_saved = {g_Settings.sortedOutput, g_Settings.unreadColor};
        g_Settings.sortedOutput = false;
        // The highlight test expects this colour inside the font tag written around unread values.
        g_Settings.unreadColor = "red";
        m_news.SetName("news");
        m_news.SetPattern("<i>{title}</i><u>{link}</u>", 135);
        const std::string page = "<i>one</i><u>/1</u><i>two</i><u>/2</u><i>three</i><u>/3</u>";
        // Matching the page against the pattern yields three records, one per i/u pair, each with
        // a title and a link field.
        m_news.Match(page.data(), page.size(), CArchiveRule());
        // News records are marked read so the unread-only case prints nothing for news, while the
        // two prices records stay as Match left them and still print.
        for (const CWebResultRef& r : m_news.GetResults())
            r->SetUnread(false);
        m_prices.SetName("prices");
        m_prices.SetPattern("<p>{v}</p>", 135);
        const std::string prices = "<p>10</p><p>20</p>";
        m_prices.Match(prices.data(), prices.size(), CArchiveRule());
        // The angle brackets check that {column.name} is HTML-escaped on output.
        m_source.title = "My <page>";
        // The source keeps a pointer to m_filters, so a test that reassigns the vector after SetUp
        // changes what rendering sees.
        m_source.filters = &m_filters;
        m_source.templates = {&m_news, &m_prices};
    }
    void TearDown() override {
        g_Settings.sortedOutput = m_saved.first;
        g_Settings.unreadColor = m_saved.second;
    }
    // Wraps the output in the prologue "[" and epilogue "]" so each expected string shows where
    // the repeated part starts and ends; maxOccure 0 sets no limit, as the first golden case
    // prints all three records.
    std::string Render(const std::string& pattern, std::int32_t maxOccure = 0,
                       bool unreadOnly = false, bool highlight = false) {
        COutputTemplate t;
        t.SetPattern(pattern);
        t.SetMaxOccure(maxOccure);
        t.SetPrologue("[");
        t.SetEpilogue("]");
        std::string out;
        RenderWebOutput(t, m_source, out, false, highlight, unreadOnly);
        return out;
    }

    std::pair<bool, std::string> m_saved;
    CSearchTemplate m_news;
    CSearchTemplate m_prices;
    std::vector<CFilterRule> m_filters;
    CWebOutputSource m_source;
};

TEST_F(WebOutputTest, Golden) {
    // With two templates in one pattern, repetitions stop at the shorter one: news has three
    // records and prices two, so the mixed case prints two. A pattern naming only the column, an
    // unknown field or an unknown template prints no repetitions, and an item token prints
    // "Invalid token".
    const struct {
        const char* pattern;
        std::int32_t maxOccure;
        bool unreadOnly;
        const char* out;
    } cases[] = {
        {"{news.title},", 0, false, "[one,two,three,]"},
        // maxoccure N gives N records (see docs/departures.md).
        {"{news.title},", 1, false, "[one,]"},
        {"{news.title},", 2, false, "[one,two,]"},
        {"{news.title},", 3, false, "[one,two,three,]"},
        {"{news.title}={news.link};", 0, false, "[one=/1;two=/2;three=/3;]"},
        {"{news.title}:{prices.v};", 0, false, "[one:10;two:20;]"},
        {"{news.title},", 0, true, "[]"},
        {"{prices.v},", 0, true, "[10,20,]"},
        {"{column.name}", 0, false, "[]"},
        {"{news.nothere},", 0, false, "[]"},
        {"{other.title},", 0, false, "[]"},
        {"<b>{column.name}</b>{news.title}|", 1, false, "[<b>My &lt;page&gt;</b>one|]"},
        {"{item.title}{news.title}|", 1, false, "[Invalid tokenone|]"},
    };
    // Streaming the pattern names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.pattern, c.maxOccure, c.unreadOnly), c.out) << c.pattern;
}

TEST_F(WebOutputTest, DeletedFilteredAndHighlighted) {
    // Index 1 is "two"; the deleted record is skipped while the records on either side still
    // print.
    m_news.GetResults()[1]->SetDeleted(true);
    EXPECT_EQ(Render("{news.title},"), "[one,three,]");
    // A decline rule matching "three" drops that record as well, leaving only "one".
    m_filters = {CFilterRule("three", "yes", "decline", "any")};
    EXPECT_EQ(Render("{news.title},"), "[one,]");
    m_filters.clear();
    // Record three becomes unread while "two" stays deleted; with highlight on, only the unread
    // value gets the font tag, placed inside the pattern's own markup, and "one" stays plain.
    m_news.GetResults()[2]->SetUnread(true);
    EXPECT_EQ(Render("<b>{news.title}</b>", 0, false, true),
              "[<b>one</b><b><font color=red>three</font></b>]");
}

TEST_F(WebOutputTest, ListAndOneRecord) {
    COutputTemplate t;
    t.SetPattern("<li>{news.title}</li>");
    std::vector<std::string> list;
    // Gives one string per record, with no prologue or epilogue.
    RenderRecordsToList(t, m_news, list);
    EXPECT_EQ(list, (std::vector<std::string>{"<li>one</li>", "<li>two</li>", "<li>three</li>"}));
    t.SetMaxOccure(2);
    list.clear();
    RenderRecordsToList(t, m_news, list);
    EXPECT_EQ(list.size(), 2u);
    t.SetPrologue("<ul>");
    t.SetEpilogue("</ul>");
    std::string one;
    // Only the given record, index 1 ("two"), is rendered, with the prologue and epilogue around
    // it.
    EXPECT_TRUE(RenderOneRecord(t, m_source, m_news, *m_news.GetResults()[1], one));
    EXPECT_EQ(one, "<ul><li>two</li></ul>");
    t.SetPattern("{news.missing}");
    // A field the template lacks makes the call return false.
    EXPECT_FALSE(RenderOneRecord(t, m_source, m_news, *m_news.GetResults()[1], one));
    t.SetPattern("{prices.v};");
    std::string fresh;
    // The prologue and epilogue set above do not appear in this result.
    RenderNewRecords(t, m_prices, fresh);
    EXPECT_EQ(fresh, "10;20;");
}

} // namespace
