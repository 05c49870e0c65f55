// The RSS sheet's copy of a column: edits change only the copy (Cancel leaves the column and
// columns.dat as they were), OK writes every value back and reports a change by the documented
// fields, a running update is stopped before the values change, and the plug-in column keeps
// the settings text its page returned.
#include "columns/ColumnTree.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/TreeFiles.h"
#include "dialogs/FeedColumnValues.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ReadFile;
using TestSupport::TempDir;

namespace {

// Gives the column a value in each area the sheet edits: title, address, period, output texts and
// one declining filter. The raw pointer stays in use after the column is added to the tree.
CRssColumn* AddRss(CColumnTree& tree) {
    auto* column = new CRssColumn;
    column->SetId(7);
    column->SetTitle("Planet");
    column->SetUrl("http://example.org/feed.xml");
    column->SetPeriod(1800);
    column->SetRssTitle(false);
    column->SetOutputTexts("<ul>", "<li>{item.title}</li>", "</ul>");
    CRssFilterRule rule;
    rule.SetPattern("spam");
    rule.SetAction(CFilterRuleBase::DECLINE);
    column->GetFilters().push_back(rule);
    tree.GetRoot().AddChild(column);
    return column;
}

} // namespace

TEST(FeedColumnValues, CancelLeavesTheColumnAndOkWritesItBack) {
    // Registered before SaveColumns and LoadColumns handle an RSS column.
    CRssColumn::RegisterKind();
    TempDir dir;
    CColumnTree tree;
    CRssColumn* column = AddRss(tree);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    // A byte snapshot of the saved file, compared after the abandoned edit and again after OK.
    const std::string before = ReadFile(dir.File("columns.dat"));

    // Edit a copy and drop it: nothing changes, the filters included.
    {
        CFeedColumnValues copy;
        copy.ReadFrom(*column);
        copy.title = "Other";
        copy.filters.clear();
        copy.filtersModified = true;
        copy.period = 0;
    }
    EXPECT_EQ(column->GetOwnTitle(), "Planet");
    ASSERT_EQ(column->GetFilters().size(), 1u);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    EXPECT_EQ(ReadFile(dir.File("columns.dat")), before);

    // The same copy unchanged reports no change.
    CFeedColumnValues same;
    same.ReadFrom(*column);
    // ApplyTo reports whether a documented field changed. Writing back an untouched copy reports
    // false.
    EXPECT_FALSE(same.ApplyTo(*column));

    CFeedColumnValues copy;
    copy.ReadFrom(*column);
    copy.title = "Planet Two";
    copy.url = "example.org/two.xml";
    copy.login = "me";
    copy.password = "secret";
    copy.pattern = "<p>{item.title}</p>";
    copy.limit = 5;
    copy.period = 604800;
    copy.updateOnStart = true;
    copy.sound = true;
    copy.viewMode = 0;
    copy.filters.front().SetPattern("ads");
    copy.filtersModified = true;
    copy.autosave = true;
    copy.autosaveFile = "C:\\out.xml";
    copy.sendMail = true;
    copy.mailAddress = "me@example.org";
    copy.archiveEnabled = true;
    // Archiving by records switched off shows as archive type 0 on the column.
    copy.archiveByRecords = false;
    copy.archiveDepth = 14;
    EXPECT_TRUE(copy.ApplyTo(*column));
    EXPECT_EQ(column->GetOwnTitle(), "Planet Two");
    EXPECT_EQ(column->GetUrl(), "http://example.org/two.xml");
    EXPECT_EQ(column->GetLogin(), "me");
    EXPECT_EQ(column->GetPassword(), "secret");
    EXPECT_EQ(column->GetPatternText(), "<p>{item.title}</p>");
    EXPECT_EQ(column->GetMaxOccure(), 5);
    EXPECT_EQ(column->GetPeriod(), 604800);
    EXPECT_TRUE(column->GetUpdateOnStart());
    EXPECT_TRUE(column->GetSound());
    EXPECT_EQ(column->GetViewMode(), 0);
    ASSERT_EQ(column->GetFilters().size(), 1u);
    EXPECT_EQ(column->GetFilters().front().GetPattern(), "ads");
    EXPECT_TRUE(column->GetAutosave());
    EXPECT_EQ(column->GetAutosaveFile(), "C:\\out.xml");
    EXPECT_TRUE(column->GetSendMail());
    EXPECT_EQ(column->GetMailAddress(), "me@example.org");
    EXPECT_TRUE(column->GetArchiveEnabled());
    EXPECT_EQ(column->GetArchiveType(), 0);
    EXPECT_EQ(column->GetArchiveDepth(), 14);
    ASSERT_TRUE(SaveColumns(tree, dir.Path()));
    EXPECT_NE(ReadFile(dir.File("columns.dat")), before);

    // The written file reads back with the new values.
    CColumnTree loaded;
    // Loading the saved file into a fresh tree proves the new values reached columns.dat, not just
    // the object in memory.
    LoadColumns(loaded, dir.Path());
    ASSERT_EQ(loaded.GetRoot().GetChildren().size(), 1u);
    auto* back = dynamic_cast<CRssColumn*>(loaded.GetRoot().GetChildren().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetOwnTitle(), "Planet Two");
    EXPECT_EQ(back->GetFilters().front().GetPattern(), "ads");
    EXPECT_EQ(back->GetPeriod(), 604800);
}

// Each lambda changes exactly one documented field, and each one alone must make ApplyTo report a
// change. A fresh copy read right afterwards must then report none, so the first write took every
// value.
TEST(FeedColumnValues, EachDocumentedFieldCountsAsAChange) {
    CColumnTree tree;
    CRssColumn* column = AddRss(tree);
    using Edit = void (*)(CFeedColumnValues&);
    const Edit changing[] = {
        [](CFeedColumnValues& v) { v.title += "x"; },
        [](CFeedColumnValues& v) { v.url += "x"; },
        [](CFeedColumnValues& v) { v.login += "x"; },
        [](CFeedColumnValues& v) { v.password += "x"; },
        [](CFeedColumnValues& v) { v.prologue += "x"; },
        [](CFeedColumnValues& v) { v.pattern += "x"; },
        [](CFeedColumnValues& v) { v.epilogue += "x"; },
        [](CFeedColumnValues& v) { v.period += 1; },
        [](CFeedColumnValues& v) { v.localFile = !v.localFile; },
        [](CFeedColumnValues& v) { v.filtersModified = true; },
    };
    for (Edit edit : changing) {
        CFeedColumnValues v;
        v.ReadFrom(*column);
        edit(v);
        EXPECT_TRUE(v.ApplyTo(*column));
        CFeedColumnValues again;
        again.ReadFrom(*column);
        EXPECT_FALSE(again.ApplyTo(*column));
    }
    // Values outside that list are written but are no change of the feed.
    CFeedColumnValues v;
    v.ReadFrom(*column);
    v.sound = !v.sound;
    v.mailAddress = "a@b";
    EXPECT_FALSE(v.ApplyTo(*column));
    EXPECT_EQ(column->GetMailAddress(), "a@b");
}

TEST(FeedColumnValues, OkStopsARunningUpdateFirst) {
    CColumnTree tree;
    CRssColumn* column = AddRss(tree);
    // The column is marked as updating, so ApplyTo has to return it to IDLE while changing the
    // address.
    column->SetUpdateState(CColumn::RUNNING);
    CFeedColumnValues v;
    v.ReadFrom(*column);
    v.url = "http://example.org/moved.xml";
    EXPECT_TRUE(v.ApplyTo(*column));
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column->GetUrl(), "http://example.org/moved.xml");
}

TEST(FeedColumnValues, PluginColumnTakesItsSettingsText) {
    CPluginColumn column;
    column.SetTitle("Mail");
    column.SetPluginSettings("<s>old</s>");
    column.SetPeriod(600);
    CFeedColumnValues v;
    v.ReadFrom(column);
    EXPECT_EQ(v.pluginSettings, "<s>old</s>");
    // A 5000-character settings text is kept whole, and a period of 0 is accepted for a plug-in
    // column.
    v.pluginSettings = std::string(5000, 'x');
    v.title = "Mail 2";
    v.period = 0;
    EXPECT_TRUE(v.ApplyTo(column));
    EXPECT_EQ(column.GetPluginSettings(), std::string(5000, 'x'));
    EXPECT_EQ(column.GetOwnTitle(), "Mail 2");
    EXPECT_EQ(column.GetPeriod(), 0);
}

TEST(FeedColumnValues, OkCompilesTheOutputPatternIntoTheColumnsTokens) {
    CColumnTree tree;
    CRssColumn* column = AddRss(tree);
    // Joins the ToString text of every compiled token, so the tokens can be compared with the
    // pattern they came from.
    const auto joined = [&] {
        std::string text;
        for (const auto& token : column->GetOutputTokens())
            text += token.ToString();
        return text;
    };
    ASSERT_EQ(joined(), "<li>{item.title}</li>");
    CFeedColumnValues v;
    v.ReadFrom(*column);
    v.prologue = "<ol>";
    v.pattern = "<li>{item.link} {item.author}</li>";
    v.epilogue = "</ol>";
    EXPECT_TRUE(v.ApplyTo(*column));
    EXPECT_EQ(column->GetPrologue(), "<ol>");
    EXPECT_EQ(column->GetEpilogue(), "</ol>");
    EXPECT_EQ(column->GetPatternText(), v.pattern);
    // The new pattern compiles to five tokens, whose texts join back to exactly the typed pattern.
    EXPECT_EQ(column->GetOutputTokens().size(), 5u);
    EXPECT_EQ(joined(), v.pattern);
    // Only the prologue changes: the compiled pattern stays as it was.
    v.prologue = "<ul>";
    // A prologue-only edit still counts as a change, but the compiled tokens stay as they were.
    EXPECT_TRUE(v.ApplyTo(*column));
    EXPECT_EQ(joined(), v.pattern);
    EXPECT_EQ(column->GetPrologue(), "<ul>");
}

// The sheet stays open while the frame's timers run: an update may move the column to a
// permanently redirected address or give it the feed's title and a first pattern. OK writes
// only what the user changed in the sheet, and a value the user changed wins.
TEST(FeedColumnValues, OkKeepsWhatAnUpdateChangedWhileTheSheetWasOpen) {
    CColumnTree tree;
    CRssColumn* column = AddRss(tree);
    column->SetTitle("New RSS Feed");
    column->SetOutputTexts("", "", "");
    const std::string oldUrl = column->GetUrl();

    struct Case {
        const char* what;
        void (*edit)(CFeedColumnValues&);
        const char* title;
        const char* url;
        int period;
        bool changed;
    };
    const Case cases[] = {
        {"period only", [](CFeedColumnValues& v) { v.period = 60; }, "Channel Title",
         "http://example.org/moved.xml", 60, true},
        {"nothing", [](CFeedColumnValues&) {}, "Channel Title", "http://example.org/moved.xml",
         1800, false},
        {"title typed", [](CFeedColumnValues& v) { v.title = "Mine"; }, "Mine",
         "http://example.org/moved.xml", 1800, true},
        {"address typed", [](CFeedColumnValues& v) { v.url = "http://example.org/typed.xml"; },
         "Channel Title", "http://example.org/typed.xml", 1800, true},
    };
    for (const Case& c : cases) {
        // Each round starts from the fresh-feed state. In the first round the address already
        // equals oldUrl, and redirecting it to itself must still succeed.
        column->SetTitle("New RSS Feed");
        ASSERT_TRUE(column->SetRedirectedUrl(column->GetUrl(), oldUrl));
        column->SetOutputTexts("", "", "");
        column->SetPeriod(1800);
        CFeedColumnValues opened;
        opened.ReadFrom(*column);
        // opened keeps the values as the sheet showed them, and edited holds the user's changes on
        // top of them.
        CFeedColumnValues edited = opened;
        c.edit(edited);
        // Meanwhile an update ends: redirected, retitled, a first pattern.
        ASSERT_TRUE(column->SetRedirectedUrl(oldUrl, "http://example.org/moved.xml"));
        column->SetTitle("Channel Title");
        column->SetOutputTexts("", "<b>{item.title}</b>", "");

        // Given the opened snapshot, ApplyTo writes only the fields that differ between edited and
        // opened. In "period only", 60 is written while the update's title and moved address stay.
        // In "nothing", no field is written and false is returned. A typed title or address
        // replaces the update's value.
        EXPECT_EQ(edited.ApplyTo(*column, opened), c.changed) << c.what;
        EXPECT_EQ(column->GetOwnTitle(), c.title) << c.what;
        EXPECT_EQ(column->GetUrl(), c.url) << c.what;
        EXPECT_EQ(column->GetPeriod(), c.period) << c.what;
        // The pattern is never edited in the sheet, so the first pattern from the update survives
        // every case.
        EXPECT_EQ(column->GetPatternText(), "<b>{item.title}</b>") << c.what;
        ASSERT_EQ(column->GetFilters().size(), 1u) << c.what;
    }
}
