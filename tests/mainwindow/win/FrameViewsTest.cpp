// The frame's views keep up with what just happened: what each change hint does to the pending
// mark-read of the shown items (in both layouts), a restored layout whose panes were shut or
// slivers brought back to a usable size, and imported feeds sorted again as soon as their
// first downloads give them their own titles. winsock2.h before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "columns/CachePaths.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/RestoredBounds.h"
#include "mainwindow/win/Startup.h"
#include "resources/CommandIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/win/FrameFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using FrameFixture::PumpUntil;

class FrameViewsTest : public CFrameFixture {
protected:
    void SetUp() override {
        saved = std::make_unique<CSettings>(g_Settings);
        RegisterColumnKinds();
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.markReadEnabled = saved->markReadEnabled;
        g_Settings.markReadSeconds = saved->markReadSeconds;
        g_Settings.sortColumns = saved->sortColumns;
        g_Settings.columnTreePos = saved->columnTreePos;
        g_Settings.columnItemsPos = saved->columnItemsPos;
        g_Settings.memoriesPosition = saved->memoriesPosition;
        g_Settings.memoriesVisible = saved->memoriesVisible;
        g_Settings.placement = saved->placement;
        g_Settings.twoPaneMode = saved->twoPaneMode;
    }
    // The titles of the tree items under the entry's item, in the order the tree shows them.
    std::vector<std::string> ShownChildren(CTreeEntry* group) {
        CFeedTreeView& view = frame.FeedsTreeView();
        HWND tree = view.GetTreeCtrl();
        std::vector<std::string> titles;
        for (HTREEITEM item = TreeView_GetChild(tree, view.ItemOf(group)); item;
             item = TreeView_GetNextSibling(tree, item))
            if (CTreeEntry* entry = view.EntryOf(item))
                titles.push_back(entry->GetTitle());
        return titles;
    }

    std::unique_ptr<CSettings> saved;
};

// A hint for entries leaving the tree (8 to 15) drops the pending mark-read: the items it
// would mark may be gone. Every other hint leaves it running, changed items (21) too: the
// timer marks only what it was started for, while that is still what is shown (refilling the
// feeds tree, 34 and 35, shows the selection again, which starts it over).
TEST_F(FrameViewsTest, EachHintsEffectOnThePendingMarkRead) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 60;
    auto* feed = Add<CRssColumn>(1);
    feed->SetTitle("Shown feed");
    feed->SetPeriod(0); // updated by hand only: the scheduler leaves it alone
    CItemRef item = MakeItem();
    item->SetTitle("Under the timer");
    feed->SetItems({item});
    feed->Recount();
    auto* other = Add<CColumnGroup>(2);
    other->SetTitle("Another group");
    frame.FeedsTreeView().Fill();

    enum Effect { Runs, Stops };
    auto expected = [](int code, bool) { return IsRemovalHint(code) ? Stops : Runs; };
    for (bool threePanel : {true, false}) {
        frame.SendMessage(WM_COMMAND, threePanel ? ID_VIEW_THREE_PANEL : ID_VIEW_NEWSPAPER);
        FrameFixture::Pump(30);
        std::string table;
        for (int code = 0; code <= HINT_ENTRY_MOVED; ++code) {
            frame.FeedsTreeView().SelectEntry(feed);
            frame.ShowEntryItems(feed);
            FrameFixture::Pump(10);
            bool armed = false;
            if (threePanel) {
                ASSERT_TRUE(frame.ItemListView().SelectItem(item.Get()))
                    << code << ": " << frame.ItemListView().GetRowCount() << " rows, showing "
                    << (frame.FeedsItemView().GetSelectedEntry()
                            ? frame.FeedsItemView().GetSelectedEntry()->GetTitle()
                            : std::string("nothing"))
                    << (frame.Panes().Layout().IsThreePanel() ? " in three panels" : "")
                    << ", the item is " << (item->IsUnread() ? "unread" : "read")
                    << (item->IsDeleted() ? " deleted" : "") << ", the feed has "
                    << feed->GetItemCount() << " items, state " << feed->GetUpdateState();
                armed = frame.ItemListView().IsMarkReadTimerRunning();
            } else {
                frame.NewspaperPane().StartMarkReadTimer();
                armed = frame.NewspaperPane().IsMarkReadTimerRunning();
            }
            ASSERT_TRUE(armed) << code << ": the item is " << (item->IsUnread() ? "unread" : "read")
                               << ", the feed has " << feed->GetItemCount() << " items";
            frame.BroadcastHint(code, other);
            FrameFixture::Pump(10);
            const bool running = threePanel ? frame.ItemListView().IsMarkReadTimerRunning()
                                            : frame.NewspaperPane().IsMarkReadTimerRunning();
            const bool wantRunning = expected(code, threePanel) == Runs;
            if (running != wantRunning)
                table += " " + std::to_string(code) + (running ? ":runs" : ":stops");
            // The group the hints were about is back in the tree for the next code.
            if (!frame.FeedsTreeView().ItemOf(other))
                frame.FeedsTreeView().Fill();
        }
        EXPECT_EQ(table, "") << (threePanel ? "three-panel" : "newspaper")
                             << ": hints whose effect differs";
    }
}

// The list's own changes (a delete, a flag or a pin, each telling the frame with hint 21) leave
// the item then shown to be marked read after the delay, as any item the user moves to.
TEST_F(FrameViewsTest, TheItemShownAfterADeleteAFlagOrAPinIsReadAfterTheDelay) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 1;
    auto* feed = Add<CRssColumn>(1);
    feed->SetTitle("Shown feed");
    feed->SetPeriod(0);
    std::vector<CItemRef> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(MakeItem());
        items.back()->SetTitle("Item " + std::to_string(i));
    }
    feed->SetItems(items);
    feed->Recount();
    frame.SendMessage(WM_COMMAND, ID_VIEW_THREE_PANEL);
    frame.FeedsTreeView().Fill();
    frame.FeedsTreeView().SelectEntry(feed);
    frame.ShowEntryItems(feed);
    FrameFixture::Pump(30);
    CItemListView& list = frame.ItemListView();
    auto cellPoint = [&list](int row, int column) {
        RECT rc = list.GetRowRect(row);
        int x = rc.left;
        for (int c = 0; c < column; ++c)
            if (list.IsColumnShown(c))
                x += list.GetColumnWidth(c);
        return MAKELPARAM(x + list.GetColumnWidth(column) / 2, rc.top + list.GetRowHeight() / 2);
    };
    const struct {
        const char* action;
        std::function<void()> run;
    } cases[] = {
        {"delete", [&] { list.DeleteSelected(); }},
        {"flag",
         [&] {
             list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                              cellPoint(list.GetFocusRow(), CItemListView::COL_FLAGGED));
             list.SendMessage(WM_LBUTTONUP, 0,
                              cellPoint(list.GetFocusRow(), CItemListView::COL_FLAGGED));
         }},
        {"pin", [&] { list.TogglePersistent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_GT(list.GetRowCount(), 1);
        // The user moves to an unread item, then acts on the list.
        int row = -1;
        for (int r = 0; r < list.GetRowCount() && row < 0; ++r)
            if (const CFeedItem* item = list.ItemOfRow(r); item && item->IsUnread())
                row = r;
        ASSERT_GE(row, 0);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(row, CItemListView::COL_TITLE));
        list.SendMessage(WM_LBUTTONUP, 0, cellPoint(row, CItemListView::COL_TITLE));
        FrameFixture::Pump(20);
        c.run();
        FrameFixture::Pump(20);
        const CFeedItem* shown = list.ItemOfRow(list.GetFocusRow());
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->IsUnread());
        EXPECT_TRUE(FrameFixture::PumpUntil([&] { return !shown->IsUnread(); }, 3000))
            << "\"" << shown->GetTitle() << "\" stayed unread";
    }
    g_Settings.markReadEnabled = false;
}

namespace {

// What the left pane measured when the frame was told it is being shown.
HWND g_shownFrame = nullptr;
HWND g_leftPane = nullptr;
int g_leftWidthAtShow = -1;
HWND g_view = nullptr;
RECT g_viewAtShow = {};

LRESULT CALLBACK WatchShow(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_shownFrame && message->message == WM_SHOWWINDOW &&
        message->wParam) {
        RECT rc = {};
        ::GetWindowRect(g_leftPane, &rc);
        g_leftWidthAtShow = rc.right - rc.left;
        ::GetWindowRect(g_view, &g_viewAtShow);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// The start shows the frame with its panes already where the user left them: the first frame
// the user sees is not laid out again after the show (on a large tree that made the window
// wait a few hundred milliseconds once it was on the screen). The hidden layout leaves the
// bars their room, so the panes below them keep the size they were shown with.
TEST_F(FrameViewsTest, TheStartShowsTheFrameWithItsPanesAlreadyRestored) {
    g_Settings.columnTreePos = 237;
    frame.ShowWindow(SW_HIDE);
    g_shownFrame = frame;
    g_leftPane = frame.LeftPane().LeftTabs();
    g_leftWidthAtShow = -1;
    g_view = frame.m_hWndClient;
    g_viewAtShow = {};
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchShow, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    frame.ShowRestored(SW_SHOWNORMAL);
    ::UnhookWindowsHookEx(hook);
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_NEAR(g_leftWidthAtShow, 237, 4);
    RECT rc = {};
    ::GetWindowRect(g_leftPane, &rc);
    EXPECT_NEAR(rc.right - rc.left, 237, 4);
    RECT view = {};
    ::GetWindowRect(frame.m_hWndClient, &view);
    EXPECT_EQ(g_viewAtShow.top, view.top);
    EXPECT_EQ(g_viewAtShow.bottom, view.bottom);
    RECT bar = {};
    ::GetWindowRect(frame.m_hWndReBar, &bar);
    EXPECT_GE(view.top, bar.bottom);
}

// A layout saved with a pane shut, a sliver or past the window, and a placement that is a
// sliver at the corner of the screen: the frame comes back of a usable size with every pane
// usable.
TEST_F(FrameViewsTest, RestoredLayoutGivesEveryPaneAUsableSize) {
    const struct {
        const char* placement;
        int treePos, itemsPos, memoriesPos;
    } cases[] = {
        {"0 1 (-1,-1) (-1,-1) (125,80,888,671)", 5000, 0, 1},
        {"0 1 (-1,-1) (-1,-1) (125,80,888,671)", 3, 3000, 5000},
        {"0 1 (-1,-1) (-1,-1) (1270,1010,1280,1014)", 200, 250, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        ASSERT_TRUE(TestSupport::WriteFile(
            data.File("settings.xml"),
            "<settings>\n<placement>" + std::string(c.placement) + "</placement>\n" +
                "<columntreepos>" + std::to_string(c.treePos) + "</columntreepos>\n" +
                "<columnitemspos>" + std::to_string(c.itemsPos) + "</columnitemspos>\n" +
                "<twopanemode>1</twopanemode>\n" + "<memories visible=\"true\" position=\"" +
                std::to_string(c.memoriesPos) + "\"/>\n</settings>\n"));
        frame.LoadStartupSettings();
        ASSERT_EQ(g_Settings.columnTreePos, c.treePos);
        ASSERT_EQ(g_Settings.memoriesPosition, c.memoriesPos);
        frame.Panes().SetLayout(CFrameLayout::THREE_PANEL);
        frame.RestoreLayout();
        FrameFixture::Pump(30);

        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        ASSERT_TRUE(::GetWindowPlacement(frame, &placement));
        const RECT& normal = placement.rcNormalPosition;
        EXPECT_GE(normal.right - normal.left, 400);
        EXPECT_GE(normal.bottom - normal.top, 300);
        EXPECT_LE(normal.right, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
        EXPECT_LE(normal.bottom, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));

        // Each pane of each splitter: the feeds tree and the right side, the tree and the
        // memories, the item list and the preview.
        const struct {
            HWND pane;
            bool across;
            const char* name;
        } panes[] = {
            {frame.LeftPane().LeftTabs(), true, "left side"},
            {frame.BrowserTabs().ViewTabs(), true, "right side"},
            {frame.MemoriesTreeView(), false, "memories"},
            {frame.ItemListView(), false, "item list"},
            {frame.PreviewPane().GetHostWindow(), false, "preview"},
        };
        for (const auto& p : panes) {
            RECT rc = {};
            ::GetWindowRect(p.pane, &rc);
            const int extent = p.across ? rc.right - rc.left : rc.bottom - rc.top;
            EXPECT_GE(extent, 60) << p.name;
        }
        RECT items = {};
        ::GetWindowRect(frame.ItemListView(), &items);
        EXPECT_GE(items.bottom - items.top, 100) << "the item list";
        SaveScreenShot(frame, std::string("frame-restored-layout-") + std::to_string(&c - cases));
    }
}

// Imported feeds take the titles of their channels with their first download (the setting
// "Use Title from RSS feed" is on for them); the tree shows them sorted at once, not after the
// next change to the tree.
TEST_F(FrameViewsTest, ImportedFeedsAreSortedByTheTitlesTheirDownloadsGive) {
    g_Settings.sortColumns = true;
    // The downloads land in the cache beside the test's own tree files.
    ::CreateDirectoryA(data.File("Cache").c_str(), nullptr);
    SetCacheDataFolder(data.Path());
    CLoopbackHttpServer server(0);
    const char* channels[] = {"Zulu", "Yankee", "X-ray"};
    for (int i = 0; i < 3; ++i)
        server.AddPage("/" + std::to_string(i) + ".rss", "application/rss+xml",
                       std::string("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>") +
                           channels[i] +
                           "</title><link>http://site.example/</link><item><title>One</title>"
                           "<link>http://site.example/1</link></item></channel></rss>");
    server.Start();
    std::string opml = "<?xml version=\"1.0\"?><opml version=\"1.0\"><head><title>Mine</title>"
                       "</head><body>";
    const char* listed[] = {"Alpha listing", "Beta listing", "Gamma listing"};
    for (int i = 0; i < 3; ++i)
        opml += std::string("<outline type=\"rss\" text=\"") + listed[i] + "\" title=\"" +
                listed[i] + "\" xmlUrl=\"" + server.Url("/" + std::to_string(i) + ".rss") + "\"/>";
    opml += "</body></opml>";
    const std::string path = data.File("mine.opml");
    ASSERT_TRUE(TestSupport::WriteFile(path, opml));
    ASSERT_TRUE(frame.Exchange().LoadFeedsFromOpmlFile(path));
    FrameFixture::Pump(30);

    std::vector<CTreeEntry*> imported;
    frame.GetRoot().CollectColumnsOfType(ENTRY_RSS_COLUMN, imported);
    ASSERT_EQ(imported.size(), 3u);
    CTreeEntry* group = imported[0]->GetParent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ShownChildren(group),
              (std::vector<std::string>{"Alpha listing", "Beta listing", "Gamma listing"}));
    for (CTreeEntry* column : imported)
        frame.EnqueueColumn(dynamic_cast<CColumn*>(column));
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (CTreeEntry* column : imported)
                if (dynamic_cast<CColumn*>(column)->GetUpdateState() != CColumn::IDLE ||
                    column->GetTitle().find("listing") != std::string::npos)
                    return false;
            return true;
        },
        30000))
        << [&] {
               std::string states;
               for (CTreeEntry* column : imported)
                   states += column->GetTitle() + " state " +
                             std::to_string(dynamic_cast<CColumn*>(column)->GetUpdateState()) +
                             " result " +
                             std::to_string(dynamic_cast<CColumn*>(column)->GetLastResult()) + "; ";
               return states + std::to_string(server.TotalRequests()) + " requests";
           }();
    FrameFixture::Pump(200); // the scheduler's pass and the tree's posted refresh
    EXPECT_EQ(ShownChildren(group), (std::vector<std::string>{"X-ray", "Yankee", "Zulu"}));
    server.Stop();
}

} // namespace
