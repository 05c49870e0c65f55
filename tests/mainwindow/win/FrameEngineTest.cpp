// The frame around its update engine: the autodiscovery question asked with the real dialog
// (answered by the dialog driver), the read-state hints reaching the filters that watch an
// entry, the tree refill, the tray text, save failures at close and at the session's end, and
// the selection leaving with a removed group.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/DebugLog.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "tests/mainwindow/TestColumn.h"

#include <string>
#include <vector>

namespace {
using FrameEngineTest = CFrameFixture;

// Runs one update of the column to its end and retires it, with the driver answering.
void FinishUpdate(CMainFrame& frame, CTestColumn* column) {
    frame.EnqueueColumn(column);
    frame.Engine().RunScheduler(4);
    column->Finish();
    frame.Engine().RunScheduler(4);
}
} // namespace

TEST_F(FrameEngineTest, AutodiscoveryOkTurnsTheWebColumnIntoAnRssColumn) {
    CRssColumn::RegisterKind();
    auto* web = Add<CWebTestColumn>(1, "http://example.com/feed.xml");
    web->SetTitle("Example");
    std::string text;
    int dialogs = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++dialogs;
        text = d.Text(IDC_AUTODISCOVERY_TEXT);
        d.Click(IDOK);
    });
    FinishUpdate(frame, web); // the web column is deleted here

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(text, "RSS url http://example.com/feed.xml \n found for channel Example \nDo you "
                    "like to convert this column into RSS Column?");
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    auto* rss = dynamic_cast<CRssColumn*>(frame.GetRoot().GetChildren().front());
    ASSERT_NE(rss, nullptr);
    EXPECT_EQ(rss->GetTitle(), "Example");
    EXPECT_TRUE(frame.Engine().Queue().Contains(rss)); // a found feed is updated at once
    frame.Engine().StopAllUpdates(false);
}

// A property sheet is a question too: a web column that found its feed while a feed's sheet was
// open asked, and was replaced, from inside the sheet's loop. The offer now waits for a tick
// after the sheet has closed.
TEST_F(FrameEngineTest, AutodiscoveryWaitsForAnOpenPropertySheet) {
    CRssColumn::RegisterKind();
    auto* feed = Add<CRssColumn>(1);
    feed->SetTitle("Feed");
    feed->SetUrl("http://127.0.0.1:9/feed.rss");
    auto* web = Add<CWebTestColumn>(2, "http://example.com/feed.xml");
    web->SetTitle("Example");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(feed);
    FrameFixture::Pump(50);

    int dialogs = 0;
    int dialogsWhileSheetOpen = -1;
    bool webWhileSheetOpen = false;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++dialogs;
        if (d.Index() == 0) { // the feed's sheet; the web column finishes meanwhile
            FinishUpdate(frame, web);
            FrameFixture::Pump(200);
            dialogsWhileSheetOpen = dialogs;
            webWhileSheetOpen = frame.GetRoot().GetChildren().size() == 2 &&
                                frame.GetRoot().GetChildren()[1] == web;
            d.Click(IDCANCEL);
            return;
        }
        d.Click(IDOK); // "Do you like to convert this column into RSS Column?"
    });
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RSS_FEED_PROPERTIES, 0), 0);
    EXPECT_EQ(dialogsWhileSheetOpen, 1) << "the offer was asked inside the sheet";
    EXPECT_TRUE(webWhileSheetOpen);

    frame.Engine().RunScheduler(4); // the next tick
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 2u);
    EXPECT_NE(dynamic_cast<CRssColumn*>(frame.GetRoot().GetChildren()[1]), nullptr);
    frame.Engine().StopAllUpdates(false);
}

TEST_F(FrameEngineTest, AutodiscoveryOfTheShownColumnLeavesItsFeedSelectedAndShown) {
    CRssColumn::RegisterKind();
    auto* web = Add<CWebTestColumn>(1, "http://example.com/feed.xml");
    web->SetTitle("Example");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(web);
    FrameFixture::Pump(50);
    ASSERT_EQ(frame.FeedsItemView().GetSelectedEntry(), web);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) { d.Click(IDOK); });
    FinishUpdate(frame, web); // the web column is deleted here

    ASSERT_EQ(frame.GetRoot().GetChildren().size(), 1u);
    CTreeEntry* rss = frame.GetRoot().GetChildren().front();
    ASSERT_NE(dynamic_cast<CRssColumn*>(rss), nullptr);
    EXPECT_EQ(frame.FeedsItemView().GetSelectedEntry(), rss);
    EXPECT_EQ(frame.FeedsTreeView().GetSelectedEntries(), std::vector<CTreeEntry*>{rss});
    frame.Engine().StopAllUpdates(false);
}

TEST_F(FrameEngineTest, AutodiscoveryCancelKeepsTheColumnAndStoresTheCheckBox) {
    auto* web = Add<CWebTestColumn>(1, "http://example.com/feed.xml");
    int dialogs = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++dialogs;
        d.Click(IDC_AUTODISCOVERY_CONTINUE); // untick: never ask again
        d.Click(IDCANCEL);
    });
    FinishUpdate(frame, web);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(web->GetAutodiscovery());
    EXPECT_EQ(frame.GetRoot().GetChildren().front(), web);
    FinishUpdate(frame, web); // not asked again
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FrameEngineTest, ReadStateHintsReachTheFiltersWatchingTheEntry) {
    auto* feed = Add<CTestColumn>(1);
    auto* other = Add<CTestColumn>(2);
    auto* watching = Add<CWatchingTestColumn>(3, std::vector<const CTreeEntry*>{feed});
    auto* notWatching = Add<CWatchingTestColumn>(4, std::vector<const CTreeEntry*>{other});
    struct Case {
        int code;
        bool reachesFilter;
    };
    for (Case c : {Case{HINT_ALL_READ, true}, Case{HINT_ALL_UNREAD, true},
                   Case{HINT_SELECTED_READ, true}, Case{HINT_SELECTED_UNREAD, true},
                   Case{HINT_ITEMS_CHANGED, false}, Case{HINT_ITEMS_CLEARED, false}}) {
        SCOPED_TRACE(c.code);
        watching->hints.clear();
        notWatching->hints.clear();
        frame.SendMessage(UWM_ENTRYCHANGED, c.code, reinterpret_cast<LPARAM>(feed));
        EXPECT_EQ(feed->hints.back(), c.code);
        EXPECT_EQ(watching->hints, c.reachesFilter ? std::vector<int>{c.code} : std::vector<int>{});
        EXPECT_TRUE(notWatching->hints.empty());
    }
    // The tray text was rebuilt with the counts and the unread count of the tree.
    EXPECT_EQ(frame.Shell().GetTrayTooltip(), "Updating: 0 In queue: 0\n Unread Enrties - 0");
}

TEST_F(FrameEngineTest, RefillHintRefillsTheFeedsTree) {
    // An entry the tree was not told about shows up only when the tree fills itself again.
    HWND tree = frame.FeedsTreeView().GetTreeCtrl();
    int before = TreeView_GetCount(tree);
    auto* quiet = new CTestColumn;
    quiet->SetId(frame.GetTree().FindFreeEntryId());
    frame.GetTree().GetRoot().AddChild(quiet);
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_ITEMS_CLEARED, 0);
    EXPECT_EQ(TreeView_GetCount(tree), before);
    frame.PostMessage(UWM_ENTRYCHANGEDBYID, HINT_REFILL_TREE, -1);
    FrameFixture::Pump(30);
    EXPECT_EQ(TreeView_GetCount(tree), before + 1);
    EXPECT_NE(frame.FeedsTreeView().ItemOf(quiet), nullptr);
}

namespace {
std::vector<std::string> g_logged;
void KeepLogged(const std::string& text) {
    g_logged.push_back(text);
}
} // namespace

TEST_F(FrameEngineTest, SaveFailuresAreShownAtCloseAndLoggedAtTheEndOfTheSession) {
    // A folder that cannot be written: every save fails.
    const std::string folder = data.Path() + "\\no\\such\\folder\\";
    const std::string expected =
        "These files could not be saved; the changes made since they were last saved are "
        "lost:\n" +
        folder + "settings.xml\n" + folder + "columns.dat\n" + folder + "memories.dat";

    // The end of the session: no window, the text goes to the log.
    g_logged.clear();
    SetDebugLogSink(KeepLogged);
    frame.SetDataFolder(folder);
    int boxes = 0;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            ++boxes;
            d.Click(IDOK);
        });
        frame.SendMessage(WM_ENDSESSION, TRUE);
    }
    SetDebugLogSink(nullptr);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(g_logged, std::vector<std::string>{expected});

    // Close: a message box says which files were not written, then the window goes.
    std::string text;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++boxes;
        text = d.Text(IDMBTEXT);
        d.Click(IDOK);
    });
    frame.SendMessage(WM_CLOSE);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(frame.IsWindow());
}

TEST_F(FrameEngineTest, SavesThatSucceedShowAndLogNothing) {
    g_logged.clear();
    SetDebugLogSink(KeepLogged);
    int boxes = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++boxes;
        d.Click(IDOK);
    });
    frame.SendMessage(WM_ENDSESSION, TRUE);
    frame.SendMessage(WM_CLOSE);
    SetDebugLogSink(nullptr);
    EXPECT_EQ(boxes, 0);
    EXPECT_TRUE(g_logged.empty());
}

TEST_F(FrameEngineTest, RemovingAGroupDropsASelectionBelowIt) {
    // A tree whose saved selection is a group inside another group.
    auto* outer = Add<CColumnGroup>(10);
    auto* inner = new CColumnGroup();
    inner->SetId(11);
    outer->AddChild(inner);
    ASSERT_TRUE(frame.SaveColumns());
    frame.DestroyWindow();

    const int savedLastId = g_Settings.lastId;
    g_Settings.lastId = 11;
    CMainFrame second;
    second.SetDataFolder(data.Path());
    RECT rc = {125, 80, 888, 671};
    ASSERT_TRUE(second.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW));
    CTreeEntry* loadedOuter = second.FindEntryById(10);
    ASSERT_NE(loadedOuter, nullptr);
    ASSERT_NE(second.FindEntryById(11), nullptr);

    // The outer group leaves the tree: the selection inside it must not outlive it.
    second.SendMessage(UWM_ENTRYCHANGED, HINT_REMOVING_GROUP,
                       reinterpret_cast<LPARAM>(loadedOuter));
    second.GetRoot().RemoveChild(loadedOuter);
    delete loadedOuter;
    second.SendMessage(WM_CLOSE);
    EXPECT_EQ(g_Settings.lastId, -1);
    g_Settings.lastId = savedLastId;
}

// While a column waits or runs the tray icon walks its frames on the animation timer; once the
// queue is empty the program's own icon comes back.
TEST_F(FrameEngineTest, TrayIconAnimatesWhileUpdatesRunAndComesBackAfter) {
    auto* feed = Add<CTestColumn>(1);
    const UINT resting = frame.Shell().TrayIcon().GetIconId();
    EXPECT_EQ(resting, static_cast<UINT>(IDR_MAINFRAME));
    frame.EnqueueColumn(feed);
    std::vector<UINT> shown;
    for (int i = 0; i < 4; ++i) {
        frame.SendMessage(WM_TIMER, CMainFrame::IDT_TRAYANIMATION);
        shown.push_back(frame.Shell().TrayIcon().GetIconId());
    }
    // Three frames, in order, from wherever the process-wide counter stood.
    ASSERT_EQ(shown.size(), 4u);
    for (UINT icon : shown)
        EXPECT_TRUE(icon == IDI_TRAY_FRAME1 || icon == IDI_TRAY_FRAME2 || icon == IDI_TRAY_FRAME3)
            << icon;
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(shown[0], shown[3]);
    EXPECT_TRUE(frame.Shell().TrayIcon().HasIcon());

    frame.Engine().RunScheduler(4);
    feed->Finish();
    frame.Engine().RunScheduler(4); // the queue empties: the animation stops
    EXPECT_EQ(frame.Shell().TrayIcon().GetIconId(), resting);
}
