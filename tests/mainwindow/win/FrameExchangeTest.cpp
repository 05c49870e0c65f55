// The frame's feed-list exchange on real files: OPML out and back in as the same tree, a set
// exported and imported, a column file saved and opened again, a feed list added feed by feed.
// winsock2.h before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/Startup.h"
#include "resources/DialogIds.h"
#include "resources/MoreDialogIds.h"
#include "tests/mainwindow/win/FrameFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using TestSupport::TempDir;

std::string Shape(const CColumnGroup& group) {
    std::string out;
    for (const CTreeEntry* child : group.GetChildren()) {
        if (!out.empty())
            out += ",";
        if (child->GetType() == ENTRY_GROUP)
            out +=
                child->GetOwnTitle() + "(" + Shape(static_cast<const CColumnGroup&>(*child)) + ")";
        else if (child->GetType() == ENTRY_RSS_COLUMN)
            out += child->GetTitle() + "=" + static_cast<const CRssColumn&>(*child).GetUrl();
        else
            out += "?";
    }
    return out;
}

class FrameExchangeTest : public CFrameFixture {
protected:
    void SetUp() override {
        RegisterColumnKinds();
        CFrameFixture::SetUp();
    }

    CColumnGroup* Group(CColumnGroup& parent, int id, const std::string& title) {
        auto* group = new CColumnGroup;
        group->SetId(id);
        group->SetTitle(title);
        parent.AddChild(group);
        return group;
    }
    CRssColumn* Rss(CColumnGroup& parent, int id, const std::string& title,
                    const std::string& url) {
        auto* column = new CRssColumn;
        column->SetId(id);
        column->SetTitle(title);
        column->SetUrl(url);
        parent.AddChild(column);
        return column;
    }
    // Stops nothing (no updates run here) and empties the tree.
    void Clear() {
        CColumnGroup& root = frame.GetRoot();
        while (!root.GetChildren().empty()) {
            CTreeEntry* entry = root.GetChildren().back();
            ASSERT_TRUE(frame.GetTree().RemoveEntry(entry));
            delete entry;
        }
    }
    void Build() {
        CColumnGroup& root = frame.GetRoot();
        Rss(root, 1, "Top & \"first\"", "http://127.0.0.1:9/top.rss?a=1&b=2");
        CColumnGroup* news = Group(root, 2, "News");
        Rss(*news, 3, "One", "http://127.0.0.1:9/one.rss");
        CColumnGroup* deep = Group(*news, 4, "Deep");
        Rss(*deep, 5, "Two", "http://127.0.0.1:9/two.rss");
        Rss(root, 6, "Last", "http://127.0.0.1:9/last.rss");
    }

    TempDir files;
};

TEST_F(FrameExchangeTest, OpmlExportThenImportGivesTheSameTree) {
    Build();
    const std::string original = Shape(frame.GetRoot());
    const std::string opml = files.File("myfeeds.opml");
    ASSERT_TRUE(frame.Exchange().ExportOpmlFile(opml, nullptr));
    Clear();
    ASSERT_TRUE(frame.Exchange().LoadFeedsFromOpmlFile(opml));
    FrameFixture::Pump(20);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    const auto& imported = static_cast<const CColumnGroup&>(*frame.GetRoot().GetChildren()[0]);
    EXPECT_EQ(imported.GetOwnTitle(), "Imported Feeds");
    EXPECT_EQ(Shape(imported), original);

    // One group exports its RSS columns as a flat list, added feed by feed.
    Clear();
    Build();
    auto* news = static_cast<CColumnGroup*>(frame.GetRoot().GetChildren()[1]);
    const std::string group = files.File("News.opml");
    ASSERT_TRUE(frame.Exchange().ExportOpmlFile(group, news));
    Clear();
    EXPECT_EQ(frame.Exchange().ImportFeedListFile(group), 2);
    EXPECT_EQ(Shape(frame.GetRoot()),
              "One=http://127.0.0.1:9/one.rss,Two=http://127.0.0.1:9/two.rss");
    // A file no reader takes is told apart from a list with nothing new in it.
    EXPECT_EQ(frame.Exchange().ImportFeedListFile(files.File("missing.opml")),
              CFrameExchange::kFeedListUnreadable);
}

// A refused list says so, and a merged one says how many feeds it held, folders named in a
// script the code page lacks included.
TEST_F(FrameExchangeTest, RefusedListsAreToldAndMergedOnesCounted) {
    const std::string broken = files.File("broken.opml");
    ASSERT_TRUE(TestSupport::WriteFile(broken, "<opml><body><outline text='a'"));
    EXPECT_EQ(frame.Exchange().ImportFeedListFile(broken), CFrameExchange::kFeedListUnreadable);
    EXPECT_FALSE(frame.Exchange().LoadFeedsFromOpmlFile(broken));
    std::vector<std::string> boxes;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
            d.Click(IDOK);
        });
        frame.Exchange().ReportUnreadableList(broken);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "error: This file could not be read as a list of feeds:\n" + broken);

    const std::string persian = "\xd8\xae\xd8\xa8\xd8\xb1";
    const std::string list = files.File("persian.opml");
    ASSERT_TRUE(TestSupport::WriteFile(
        list, "<?xml version='1.0' encoding='utf-8'?><opml><body><outline text='" + persian +
                  "'><outline text='a' xmlUrl='http://127.0.0.1:9/a'/><outline text='Inner'>"
                  "<outline text='b' xmlUrl='http://127.0.0.1:9/b'/></outline></outline>"
                  "</body></opml>"));
    std::size_t taken = 0;
    ASSERT_TRUE(frame.Exchange().LoadFeedsFromOpmlFile(list, &taken));
    EXPECT_EQ(taken, 2u);
    FrameFixture::Pump(20);
    EXPECT_EQ(Shape(frame.GetRoot()), "Imported Feeds(Imported Folder(a=http://127.0.0.1:9/a,"
                                      "Inner(b=http://127.0.0.1:9/b)))");
    // Merged again: both are in the tree already; none is counted as taken, both as left out
    // (before, the count said 2 were imported while none was).
    std::size_t known = 0;
    ASSERT_TRUE(frame.Exchange().LoadFeedsFromOpmlFile(list, &taken, &known));
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(known, 2u);
}

// Each fault is told in one box: a damaged column file picked in "Open" (its parse error, then
// a second box calling it an unreadable feed list) or sent by the shell, a picked file that
// holds no column, and a picked import whose feeds are all in the tree already (a box per
// feed, then the count).
TEST_F(FrameExchangeTest, EachFaultIsToldInOneBox) {
    const std::string damaged = files.File("damaged.clm");
    ASSERT_TRUE(TestSupport::WriteFile(damaged, "<column type='rss'><title>cut short"));
    const std::string empty = files.File("empty.clm");
    ASSERT_TRUE(TestSupport::WriteFile(empty, "<?xml version='1.0'?><columns></columns>"));
    const std::string list = files.File("known.opml");
    ASSERT_TRUE(TestSupport::WriteFile(
        list, "<opml><body><outline text='One' xmlUrl='http://127.0.0.1:9/one.rss'/>"
              "<outline text='Two' xmlUrl='http://127.0.0.1:9/two.rss'/></body></opml>"));
    Build();
    const struct {
        const char* name;
        std::function<void()> act;
        const char* told;
    } cases[] = {
        {"damaged column file picked in \"Open\"",
         [&] { EXPECT_EQ(frame.Exchange().OpenPickedColumnFile(damaged), nullptr); },
         "Error while parsing feed"},
        {"column file picked in \"Open\" that holds no column",
         [&] { EXPECT_EQ(frame.Exchange().OpenPickedColumnFile(empty), nullptr); },
         "could not be read"},
        {"damaged column file from the shell",
         [&] { EXPECT_EQ(frame.Exchange().OpenColumnFile(damaged), nullptr); },
         "Error while parsing feed"},
        {"picked import of feeds all in the tree",
         [&] { EXPECT_EQ(frame.Exchange().ImportFeedListFile(list, true), 0); },
         "Feeds added: 0\nFeeds refused (already in the tree): 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> boxes;
        {
            CDialogDriver driver([&](CDialogDriver::Dialog& d) {
                if (d.HasItem(IDC_IMPORT_FEEDS_LIST)) {
                    d.Click(IDC_IMPORT_FEEDS_SELECT_ALL);
                    d.Click(IDOK);
                    return;
                }
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
            });
            c.act();
            FrameFixture::Pump(20);
        }
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find(c.told), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(frame.GetRoot().GetChildren().size(), 3u);
}

// A feed list named in the first-run offer that cannot be read is told (before, it was passed
// over without a word).
TEST_F(FrameExchangeTest, FirstRunTellsAFeedListItCannotRead) {
    const std::string list = files.File("missing.opml");
    std::vector<std::string> boxes;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
            d.Click(IDOK);
        });
        frame.Exchange().FirstRunImportFiles({}, list);
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "error: This file could not be read as a list of feeds:\n" + list}));
    EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
}

TEST_F(FrameExchangeTest, SetsAndColumnFilesGoOutAndComeBack) {
    Build();
    const std::string original = Shape(frame.GetRoot());
    const std::string set = files.File("gpcolumns.xml");
    ASSERT_TRUE(frame.Exchange().ExportSetFile(set, nullptr));
    Clear();
    ASSERT_TRUE(frame.Exchange().ImportSetFile(set));
    FrameFixture::Pump(20);
    EXPECT_EQ(Shape(frame.GetRoot()), original);

    const std::string clm = files.File("top.clm");
    ASSERT_TRUE(frame.Exchange().SaveColumnFileTo(*frame.GetRoot().GetChildren()[0], clm));
    Clear();
    CTreeEntry* opened = frame.Exchange().OpenColumnFile(clm);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(frame.IsEntryInTree(opened));
    EXPECT_EQ(Shape(frame.GetRoot()), "Top & \"first\"=http://127.0.0.1:9/top.rss?a=1&b=2");
    EXPECT_EQ(frame.Exchange().OpenColumnFile(""), nullptr);
    EXPECT_EQ(frame.Exchange().OpenColumnFile(files.File("missing.clm")), nullptr);
}

TEST_F(FrameExchangeTest, FeedListFromAnAddressIsCachedAndImported) {
    CLoopbackHttpServer server(0);
    server.AddPage("/lists/mine.opml", "text/x-opml",
                   "<opml><body><outline text='Remote' xmlUrl='http://127.0.0.1:9/remote'/>"
                   "</body></opml>");
    server.Start();
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(frame.Exchange().ImportFeedListFromAddress(address + "/lists/mine.opml"), 1);
    EXPECT_EQ(Shape(frame.GetRoot()), "Remote=http://127.0.0.1:9/remote");
    EXPECT_EQ(frame.Exchange().ImportFeedListFromAddress(address + "/missing.opml"), -1);
    server.Stop();
}

TEST_F(FrameExchangeTest, FirstRunImportTakesTheChosenCataloguesAndAFeedList) {
    const std::string list = files.File("list.opml");
    ASSERT_TRUE(TestSupport::WriteFile(
        list, "<opml><body><outline text='Mine'><outline text='m' xmlUrl='http://127.0.0.1:9/m'/>"
              "</outline></body></opml>"));
    // Names that leave the catalogue folder are passed over.
    frame.Exchange().FirstRunImportFiles({"news.xml", "..\\news.xml", "C:\\x.xml", "missing.xml"},
                                         list);
    FrameFixture::Pump(20);
    const std::string shape = Shape(frame.GetRoot());
    EXPECT_EQ(shape.compare(0, 5, "News("), 0) << shape;
    EXPECT_NE(shape.find(",Imported Feeds(Mine(m=http://127.0.0.1:9/m))"), std::string::npos)
        << shape;
}

} // namespace
