// The newspaper page as golden text: the table around the columns, headers and status boxes
// by column kind and state, the group modes (all, unread, none), and settings and feed values
// that try to leave their place.
#include "columns/AggregateColumn.h"
#include "columns/FeedItem.h"
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "columns/TextPredicate.h"
#include "mainwindow/NewspaperPage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every page starts and ends with this table; its bgcolor is what the default options give, and
// also what SafeBackgroundColor falls back to.
const char* const kOpen = "<table width=100% height=100% cellspacing=2 bgcolor=#ffffff "
                          "><tr><td valign=top>";
const char* const kClose = "</td></tr></table>";
// Start of each column's header box; Header() adds the link to the column's channel and its title.
const char* const kHeader140 = "<div style=\"border-bottom:1pz dotted silver; font-weight: "
                               "bold; font-size: 140%; text-align: left; color: #686868; "
                               "margin: 6px 2px;\" >";
// Opening of the box a column shows for its state: not updated yet, changed, updating, an error,
// or the pattern hint.
const char* const kStatus = "<div style=\"border: 1px solid #696969;padding: 6px; margin: 6px; "
                            "background-color: #FFF0F0;\">";

class NewspaperPageTest : public ::testing::Test {
protected:
    // sortedOutput is global, so it is saved and turned off for the expected pages below; each of
    // the three feeds prints only its item title in a paragraph and links to its own channel
    // address.
    void SetUp() override {
        m_saved = g_Settings.sortedOutput;
        g_Settings.sortedOutput = false;
        for (int i = 0; i < 3; ++i) {
            auto column = std::make_unique<CRssColumn>();
            column->SetTitle("Col" + std::to_string(i));
            CFeedChannel channel;
            channel.SetLink("http://c" + std::to_string(i) + ".example/");
            column->SetChannel(channel);
            column->SetOutputPattern("<p>{item.title}</p>");
            m_columns.push_back(std::move(column));
        }
    }
    // Puts the global back so tests that run later see the value they started with.
    void TearDown() override { g_Settings.sortedOutput = m_saved; }
    // Recount follows each add so the column's counts match its items before a page is built.
    void AddItem(CRssColumn& column, const std::string& title, bool unread) {
        CItemRef item = MakeItem();
        item->SetTitle(title);
        item->SetUnread(unread);
        column.AddItem(item);
        column.Recount();
    }
    // The header a feed column i produces: its title as a link to its channel.
    std::string Header(int i) {
        return std::string(kHeader140) + "<a href=\"http://c" + std::to_string(i) +
               ".example/\">Col" + std::to_string(i) + "</a></div>";
    }
    std::vector<CTreeEntry*> All() {
        return {m_columns[0].get(), m_columns[1].get(), m_columns[2].get()};
    }

    bool m_saved = false;
    std::vector<std::unique_ptr<CRssColumn>> m_columns;
};

TEST_F(NewspaperPageTest, ColumnStates) {
    CRssColumn& c = *m_columns[0];
    CNewspaperOptions options;
    const CNewspaperTexts texts;
    // With no items and no change time the column shows only this status; the space before the
    // closing tag is part of the expected text.
    const std::string notYet = std::string(kStatus) + "Feed wasn't updated yet </div>";
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts), kOpen + Header(0) + notYet + kClose);

    // Once a change time is known, the status reports it, formatted, instead.
    c.SetLastChangeTime(1136214245);
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts),
              kOpen + Header(0) + kStatus + "Feed was changed 01/02/2006 03:04:05 PM</div>" +
                  kClose);

    // A running update replaces that status with the updating message.
    c.SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts),
              kOpen + Header(0) + kStatus + "Feed is updating</div>" + kClose);
    // Back to idle so the states that follow are not hidden behind the updating message.
    c.SetUpdateState(CColumn::IDLE);

    // An unread item is shown in the unread colour from the settings, and its title's <, & and >
    // are escaped.
    AddItem(c, "A <&>", true);
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts),
              kOpen + Header(0) + "<p><font color=\"" + g_Settings.unreadColor +
                  "\" >A &lt;&amp;&gt;</font></p>" + kClose);

    // Result 1 (no connection) is no error; any other result with the error flag is.
    c.SetError(true);
    // With the error flag set, the no-connection result still gives no error text.
    c.SetLastResult(ResultNoConnection);
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts).find("No Internet"), std::string::npos);
    // Any other result with the flag puts its error text in the status box, and the page then
    // shows neither the item nor another status.
    c.SetLastResult(ResultAuthorization);
    EXPECT_EQ(BuildNewspaperPage({&c}, options, texts), kOpen + Header(0) + kStatus +
                                                            UpdateErrorText(ResultAuthorization) +
                                                            "</div>" + kClose);
}

// Col0 has no items, Col1 one unread item and Col2 one read item.
TEST_F(NewspaperPageTest, GroupModes) {
    AddItem(*m_columns[1], "B", true);
    AddItem(*m_columns[2], "C", false);
    CNewspaperOptions options;
    const CNewspaperTexts texts;
    bool several = false;

    // With grouping off, several columns give only the empty table, and the flag reports that
    // several were asked for.
    options.groupItems = CSettings::GroupItemsNone;
    EXPECT_EQ(BuildNewspaperPage(All(), options, texts, &several), std::string(kOpen) + kClose);
    EXPECT_TRUE(several);
    // A single column always shows.
    EXPECT_NE(BuildNewspaperPage({m_columns[2].get()}, options, texts, &several).find("Col2"),
              std::string::npos);
    // For a single column the flag comes back false.
    EXPECT_FALSE(several);

    // Unread mode keeps only the columns with unread items: Col1, not the empty Col0 nor Col2,
    // whose only item is read.
    options.groupItems = CSettings::GroupItemsUnread;
    const std::string unread = BuildNewspaperPage(All(), options, texts);
    EXPECT_EQ(unread.find("Col0"), std::string::npos);
    EXPECT_NE(unread.find("Col1"), std::string::npos);
    EXPECT_EQ(unread.find("Col2"), std::string::npos);

    // All mode shows every column, in the order given.
    options.groupItems = CSettings::GroupItemsAll;
    const std::string all = BuildNewspaperPage(All(), options, texts);
    EXPECT_LT(all.find("Col0"), all.find("Col1"));
    EXPECT_LT(all.find("Col1"), all.find("Col2"));
}

// The page says which items it shows, so that its mark-read timer marks those and no others:
// none of a page that shows no column, the unread ones of an unread-only page, no more than
// the output's limit, the items of a queued feed (its update has not begun).
TEST_F(NewspaperPageTest, ItTellsExactlyWhichItemsItShows) {
    AddItem(*m_columns[0], "A1", true);
    AddItem(*m_columns[0], "A2", true);
    AddItem(*m_columns[0], "A3", true);
    AddItem(*m_columns[1], "B1", true);
    AddItem(*m_columns[1], "B2", false);
    const CNewspaperTexts texts;
    // Builds the page in the given mode and returns the reported items as title@column joined by
    // spaces, checking that each reported title also appears in the page.
    auto shown = [&](const std::vector<CTreeEntry*>& columns, int groupItems) {
        CNewspaperOptions options;
        options.groupItems = groupItems;
        std::vector<CPageItem> items;
        const std::string page = BuildNewspaperPage(columns, options, texts, nullptr, &items);
        std::string titles;
        for (const CPageItem& item : items) {
            EXPECT_NE(page.find(item.item->GetTitle()), std::string::npos);
            titles +=
                (titles.empty() ? "" : " ") + item.item->GetTitle() + "@" + item.column->GetTitle();
        }
        return titles;
    };
    const std::vector<CTreeEntry*> two = {m_columns[0].get(), m_columns[1].get()};
    // No column is shown, so no item is reported.
    EXPECT_EQ(shown(two, CSettings::GroupItemsNone), "");
    // Unread mode reports only unread items, so the read B2 is left out.
    EXPECT_EQ(shown(two, CSettings::GroupItemsUnread), "A1@Col0 A2@Col0 A3@Col0 B1@Col1");
    EXPECT_EQ(shown(two, CSettings::GroupItemsAll), "A1@Col0 A2@Col0 A3@Col0 B1@Col1 B2@Col1");
    // The output limit of two cuts the third item from the page and from the report.
    m_columns[0]->SetMaxOccure(2);
    EXPECT_EQ(shown({m_columns[0].get()}, CSettings::GroupItemsAll), "A1@Col0 A2@Col0");
    // A queued feed still shows its items; only a running one shows none.
    m_columns[0]->SetUpdateState(CColumn::QUEUED);
    EXPECT_EQ(shown({m_columns[0].get()}, CSettings::GroupItemsAll), "A1@Col0 A2@Col0");
    m_columns[0]->SetUpdateState(CColumn::RUNNING);
    EXPECT_EQ(shown({m_columns[0].get()}, CSettings::GroupItemsAll), "");
}

// The title is escaped, the javascript: link gives a header with no anchor at all, and the
// background with extra text falls back to the default colour in the table.
TEST_F(NewspaperPageTest, HostileValuesStayInTheirPlace) {
    CRssColumn& c = *m_columns[0];
    c.SetTitle("<script>alert(1)</script>");
    CFeedChannel channel;
    channel.SetLink("javascript:alert(1)");
    c.SetChannel(channel);
    CNewspaperOptions options;
    options.background = "#fff onload=alert(1)";
    const std::string page = BuildNewspaperPage({&c}, options, CNewspaperTexts());
    EXPECT_EQ(page, kOpen + std::string(kHeader140) +
                        "&lt;script&gt;alert(1)&lt;/script&gt;</div>" + kStatus +
                        "Feed wasn't updated yet </div>" + kClose);
}

// A hash with three or six hex digits, or a bare name such as silver, is used as given; empty,
// five digits, non-hex digits, spaces and quotes all become #ffffff.
TEST(NewspaperBackground, OnlyColours) {
    const struct {
        const char* value;
        const char* used;
    } kCases[] = {
        {"#ffffff", "#ffffff"},  {"#ABC", "#ABC"},
        {"silver", "silver"},    {"", "#ffffff"},
        {"#12345", "#ffffff"},   {"#ggg", "#ffffff"},
        {"red blue", "#ffffff"}, {"x onload=a()", "#ffffff"},
        {"\"><b>", "#ffffff"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SafeBackgroundColor(c.value), c.used) << c.value;
}

// The column has a search template and an output, but nothing was ever parsed, so it has no
// records and shows the hint.
TEST(NewspaperWebColumn, NoResultsShowsThePatternHint) {
    CWebColumn column;
    column.SetTitle("Web");
    column.SetUrl("http://web.example/");
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    search->SetPattern("<i>{title}</i>", 135);
    column.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("{s.title}");
    column.AddOutputTemplate(std::move(output));
    const std::string page = BuildNewspaperPage({&column}, CNewspaperOptions(), CNewspaperTexts());
    EXPECT_NE(page.find(std::string(kStatus) +
                        "No New Records<br>Probably web page was changed and you should update "
                        "your search pattern</div>"),
              std::string::npos)
        << page;
    // A web column's header links to its address, with a non-breaking space before the title.
    EXPECT_NE(page.find("<a href=\"http://web.example/\">&nbsp;Web</a>"), std::string::npos);
}

// A running web column's records are about to be replaced: it says it is updating, as a feed
// does, and shows none of them.
TEST(NewspaperWebColumn, RunningShowsUpdatingInsteadOfItsRecords) {
    CWebColumn column;
    column.SetTitle("Web");
    column.SetUrl("http://web.example/");
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("s");
    search->SetPattern("<i>{title}</i>", 135);
    const std::string html = "<i>Old record</i>";
    // Matching the HTML directly gives the template one record without fetching a page.
    search->Match(html.data(), html.size(), CArchiveRule());
    column.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("{s.title}");
    column.AddOutputTemplate(std::move(output));
    std::vector<CPageItem> items;
    EXPECT_NE(BuildNewspaperPage({&column}, CNewspaperOptions(), CNewspaperTexts(), nullptr, &items)
                  .find("Old record"),
              std::string::npos);
    // The one record is also reported as a shown item.
    EXPECT_EQ(items.size(), 1u);
    // Once running, the old record is gone from the page and from the report, and the updating
    // status stands in its place.
    column.SetUpdateState(CColumn::RUNNING);
    items.clear();
    const std::string page =
        BuildNewspaperPage({&column}, CNewspaperOptions(), CNewspaperTexts(), nullptr, &items);
    EXPECT_EQ(page.find("Old record"), std::string::npos);
    EXPECT_NE(page.find(std::string(kStatus) + "Feed is updating</div>"), std::string::npos);
    EXPECT_TRUE(items.empty());
}

// A filter over a feed and a web column shows both kinds of record, in collection order: the
// feed item as its linked title and content, the web record as its column renders it.
TEST(NewspaperFilterColumn, ShowsWebRecordsBesideFeedItems) {
    // The web column reads a local file, so ParsePage below fills its records without a network.
    TestSupport::TempDir dir;
    const std::string path = dir.File("page.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>match one</li><li>other</li>"));
    CWebColumn web;
    web.SetTitle("Web");
    web.SetLocalFile(true);
    web.SetUrl(path);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("t");
    search->SetPattern("<li>{v}</li>", 135);
    web.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{t.v}</p>");
    web.AddOutputTemplate(std::move(output));
    web.ParsePage();

    CRssColumn rss;
    rss.SetTitle("Feed");
    CItemRef item = MakeItem();
    item->SetTitle("match two");
    item->SetLink("http://feed.example/2");
    item->SetDescription("body two");
    rss.AddItem(item);
    rss.Recount();

    // The filter keeps records that match its pattern: the feed item and the first list entry, but
    // not "other".
    CAggregateColumn filter;
    filter.SetTitle("Filter");
    CTextPredicate predicate;
    predicate.SetPattern("match");
    filter.SetPredicate(predicate);
    filter.SetSources({&rss, &web});
    const std::string page = BuildNewspaperPage({&filter}, CNewspaperOptions(), CNewspaperTexts());
    const std::string feedPart = "<div style=\"margin: 6px;\"><b><a "
                                 "href=\"http://feed.example/2\">match two</a></b><br>body "
                                 "two</div>";
    const std::string webPart = "<div style=\"margin: 6px;\"><p>match one</p></div>";
    // The feed item comes first because the feed is the first source given.
    const std::size_t feedAt = page.find(feedPart);
    const std::size_t webAt = page.find(webPart);
    ASSERT_NE(feedAt, std::string::npos) << page;
    ASSERT_NE(webAt, std::string::npos) << page;
    EXPECT_LT(feedAt, webAt);
    EXPECT_EQ(page.find("other"), std::string::npos) << page;
}

} // namespace
