// A selected group's item list while its feeds update: the feeds that finish close together
// are shown in one change of the rows, which keeps the row the user is on, what the window
// shows and the order of the sort column the user chose; a feed that joins the selected group
// brings its items into the list once it has been fetched; a refresh that changes nothing
// shown draws nothing again. Winsock before windows.h.
#include "tests/mainwindow/win/LoopbackHttpServer.h"

#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/CachePaths.h"
#include "columns/FeedItem.h"
#include "columns/FeedMerge.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "mainwindow/FrameMessages.h"
#include "resources/CommandIds.h"

#include <string>
#include <vector>

namespace {

class FrameGroupViewsTest : public CFrameFixture {
protected:
    void SetUp() override {
        m_unreadFirst = g_Settings.unreadFirst;
        m_groupItems = g_Settings.groupItems;
        m_markReadEnabled = g_Settings.markReadEnabled;
        m_markReadSeconds = g_Settings.markReadSeconds;
        g_Settings.unreadFirst = false;
        g_Settings.groupItems = CSettings::GroupItemsAll;
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.unreadFirst = m_unreadFirst;
        g_Settings.groupItems = m_groupItems;
        g_Settings.markReadEnabled = m_markReadEnabled;
        g_Settings.markReadSeconds = m_markReadSeconds;
    }

    CColumnGroup* AddGroup(int id, const std::string& title) {
        auto* group = new CColumnGroup;
        group->SetId(id);
        group->SetTitle(title);
        frame.GetRoot().AddChild(group);
        return group;
    }

    bool m_unreadFirst = false;
    int m_groupItems = CSettings::GroupItemsAll;
    bool m_markReadEnabled = false;
    int m_markReadSeconds = 0;
};

CItemRef Item(const std::string& title) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetLink("http://example.com/" + title);
    item->SetUnread(true);
    item->SetNew(false);
    item->SetPublished(1700000000);
    return item;
}

using FrameFixture::PumpUntil;

std::string TitleOfRow(CItemListView& list, int row) {
    const CFeedItem* item = list.ItemOfRow(row);
    return item ? item->GetTitle() : std::string();
}

// Feeds of fifteen items each under the group, shown in the tree.
std::vector<CRssColumn*> AddFeeds(CColumnGroup& group, int count) {
    std::vector<CRssColumn*> feeds;
    for (int f = 0; f < count; ++f) {
        auto* feed = new CRssColumn;
        feed->SetId(10 + f);
        feed->SetTitle("feed" + std::to_string(f));
        std::vector<CItemRef> items;
        for (int i = 0; i < 15; ++i)
            items.push_back(Item("f" + std::to_string(f) + "-" + std::to_string(i)));
        feed->SetItems(items);
        feed->Recount();
        group.AddChild(feed);
        feeds.push_back(feed);
    }
    return feeds;
}

// The feed's update: started, and when `finish` says so, done with two new items in front.
void UpdateFeed(CMainFrame& frame, CRssColumn& feed, int f, bool finish) {
    if (feed.GetUpdateState() != CColumn::RUNNING) {
        feed.SetUpdateState(CColumn::RUNNING);
        frame.BroadcastHint(HINT_UPDATE_STARTED, &feed);
    }
    if (!finish)
        return;
    std::vector<CItemRef> fresh = {Item("f" + std::to_string(f) + "-new0"),
                                   Item("f" + std::to_string(f) + "-new1")};
    for (const CItemRef& old : feed.GetItems())
        fresh.push_back(Item(old->GetTitle()));
    const std::vector<CItemRef> merged =
        MergeItemLists(feed.GetItems(), fresh, CArchiveRule(), 1700000000);
    feed.SetItems(merged);
    feed.Recount();
    feed.SetUpdateState(CColumn::IDLE);
    frame.BroadcastHint(HINT_UPDATE_FINISHED, &feed);
}

std::string FeedPage(const std::string& name, int items) {
    std::string body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + name +
                       "</title><link>http://example.com/</link><description>d</description>";
    for (int i = 0; i < items; ++i)
        body += "<item><title>" + name + " item " + std::to_string(i) +
                "</title><link>http://example.com/" + name + "/" + std::to_string(i) +
                "</link><description>text</description></item>";
    return body + "</channel></rss>";
}

} // namespace

// Twenty feeds of fifteen items under the selected group, the list scrolled down with a row
// of the middle selected. Every feed finishes an update with two new items in front (the
// merge hands each old item on to its successor): the list changes once, after the last of
// them, takes in the new rows, keeps the selected item (also while its own feed is still
// running) and keeps the rows the user was looking at where they were on screen.
TEST_F(FrameGroupViewsTest, SelectedGroupKeepsSelectionAndScrollThroughAnUpdateOfItsFeeds) {
    CColumnGroup* group = AddGroup(1, "Imported Feeds");
    std::vector<CRssColumn*> feeds;
    for (int f = 0; f < 20; ++f) {
        auto* feed = new CRssColumn;
        feed->SetId(10 + f);
        feed->SetTitle("feed" + std::to_string(f));
        std::vector<CItemRef> items;
        for (int i = 0; i < 15; ++i)
            items.push_back(Item("f" + std::to_string(f) + "-" + std::to_string(i)));
        feed->SetItems(items);
        feed->Recount();
        group->AddChild(feed);
        feeds.push_back(feed);
    }
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 300);

    list.EnsureVisible(299);
    list.EnsureVisible(140); // row 140 at the top of the window
    ASSERT_EQ(list.GetTopRow(), 140);
    const std::string topTitle = TitleOfRow(list, 140);
    const int topY = list.GetRowRect(140).top;
    ASSERT_TRUE(list.SelectItem(list.ItemOfRow(150)));
    const std::string selectedTitle = TitleOfRow(list, 150);

    auto update = [&](int f, bool finish) {
        CRssColumn* feed = feeds[static_cast<std::size_t>(f)];
        if (feed->GetUpdateState() != CColumn::RUNNING) {
            feed->SetUpdateState(CColumn::RUNNING);
            frame.BroadcastHint(HINT_UPDATE_STARTED, feed);
        }
        if (!finish)
            return;
        std::vector<CItemRef> fresh = {Item("f" + std::to_string(f) + "-new0"),
                                       Item("f" + std::to_string(f) + "-new1")};
        for (const CItemRef& old : feed->GetItems())
            fresh.push_back(Item(old->GetTitle()));
        const std::vector<CItemRef> merged =
            MergeItemLists(feed->GetItems(), fresh, CArchiveRule(), 1700000000);
        feed->SetItems(merged);
        feed->Recount();
        feed->SetUpdateState(CColumn::IDLE);
        frame.BroadcastHint(HINT_UPDATE_FINISHED, feed);
    };
    // The feed of the selected row (feed 10) is still running when the others have finished:
    // its rows stay where they are meanwhile.
    update(10, false);
    for (int f = 0; f < 20; ++f)
        if (f != 10)
            update(f, true);
    // Nothing is rebuilt per feed: the rows change once, after the round.
    EXPECT_EQ(list.GetRowCount(), 300);
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 338; }, 3000));
    EXPECT_EQ(TitleOfRow(list, list.GetFocusRow()), selectedTitle);
    EXPECT_EQ(list.GetSelectedRows().size(), 1u);
    update(10, true);
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 340; }, 3000));

    ASSERT_EQ(list.GetSelectedRows().size(), 1u);
    EXPECT_EQ(TitleOfRow(list, list.GetFocusRow()), selectedTitle);
    EXPECT_EQ(list.GetSelectedRows()[0], list.GetFocusRow());
    // The item now stands on a fresh copy, not the one the rows held before.
    EXPECT_EQ(list.ItemOfRow(list.GetFocusRow())->GetSuccessor().Get(), nullptr);
    const int top = list.GetTopRow();
    EXPECT_EQ(TitleOfRow(list, top), topTitle);
    EXPECT_EQ(list.GetRowRect(top).top, topY);
    EXPECT_EQ(TitleOfRow(list, 0), "f0-new0");
}

// A feed that joins the selected group (a new feed placed under it) is fetched and its items
// show in the group's list without another click.
TEST_F(FrameGroupViewsTest, GroupThatGetsNewFeedsWhileSelectedFillsItsList) {
    // Downloads go through the data folder's cache, as start-up makes it.
    ::CreateDirectoryA(data.File("Cache").c_str(), nullptr);
    SetCacheDataFolder(data.Path());
    CLoopbackHttpServer server(0);
    for (const char* name : {"alpha", "beta", "gamma"})
        server.AddPage(std::string("/") + name + ".xml", "application/rss+xml", FeedPage(name, 5));
    server.Start();
    frame.Engine().SetConnectionProbe([] { return true; });
    CRssColumn::RegisterKind();

    CColumnGroup* group = AddGroup(1, "Zeta Group");
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 0);

    int id = 10;
    for (const char* name : {"alpha", "beta", "gamma"}) {
        auto* feed = new CRssColumn;
        feed->SetId(id++);
        feed->SetTitle(name);
        feed->SetUrl(server.Url(std::string("/") + name + ".xml"));
        group->AddChild(feed);
        frame.BroadcastHint(HINT_RSS_ADDED, feed);
    }
    ASSERT_TRUE(PumpUntil(
        [&] { return server.TotalRequests() >= 3 && frame.Engine().Queue().IsEmpty(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return list.GetRowCount() == 15; }, 5000))
        << list.GetRowCount() << " rows";
    EXPECT_EQ(frame.FeedsItemView().GetShownColumns().size(), 3u);
    frame.Engine().StopAllUpdates(false);
    server.Stop();
}

// The same round with the list sorted by title, last first: after the change the rows stand in
// that order, the selected item is still the one selected, and the row at the top of the
// window is still the one the user was looking at, where it was.
TEST_F(FrameGroupViewsTest, SortedGroupKeepsOrderSelectionAndScrollThroughAnUpdate) {
    CColumnGroup* group = AddGroup(1, "Imported Feeds");
    std::vector<CRssColumn*> feeds = AddFeeds(*group, 20);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 300);
    list.SortBy(CItemListView::COL_TITLE, false);
    auto sorted = [&] {
        for (int r = 1; r < list.GetRowCount(); ++r)
            if (TitleOfRow(list, r - 1) < TitleOfRow(list, r))
                return false;
        return true;
    };
    ASSERT_TRUE(sorted());

    list.EnsureVisible(299);
    list.EnsureVisible(140);
    ASSERT_EQ(list.GetTopRow(), 140);
    const std::string topTitle = TitleOfRow(list, 140);
    const int topY = list.GetRowRect(140).top;
    ASSERT_TRUE(list.SelectItem(list.ItemOfRow(150)));
    const std::string selectedTitle = TitleOfRow(list, 150);

    UpdateFeed(frame, *feeds[3], 3, false);
    for (int f = 0; f < 20; ++f)
        if (f != 3)
            UpdateFeed(frame, *feeds[static_cast<std::size_t>(f)], f, true);
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 338; }, 3000));
    UpdateFeed(frame, *feeds[3], 3, true);
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 340; }, 3000));

    EXPECT_TRUE(sorted());
    EXPECT_EQ(list.GetSortColumn(), static_cast<int>(CItemListView::COL_TITLE));
    ASSERT_EQ(list.GetSelectedRows().size(), 1u);
    EXPECT_EQ(TitleOfRow(list, list.GetFocusRow()), selectedTitle);
    EXPECT_EQ(list.GetSelectedRows()[0], list.GetFocusRow());
    const int top = list.GetTopRow();
    EXPECT_EQ(TitleOfRow(list, top), topTitle);
    EXPECT_EQ(list.GetRowRect(top).top, topY);
}

// Every feed of the selected group merged anew, each item handing its row on to a copy: when
// the copies show what the rows show, the rows stay as they are, on the copies, and nothing is
// drawn again; a copy that shows something else (a new title) has its row drawn anew.
TEST_F(FrameGroupViewsTest, RefreshOfCopiesDrawsOnlyWhatChanged) {
    struct Case {
        const char* name;
        bool retitle;
    };
    const Case cases[] = {{"copies show the same", false}, {"one copy has a new title", true}};
    CColumnGroup* group = AddGroup(1, "Imported Feeds");
    std::vector<CRssColumn*> feeds = AddFeeds(*group, 3);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 45);
    ASSERT_TRUE(list.SelectItem(list.ItemOfRow(20)));
    const std::string selectedTitle = TitleOfRow(list, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CRssColumn* feed : feeds) {
            std::vector<CItemRef> fresh;
            for (const CItemRef& old : feed->GetItems())
                fresh.push_back(old->Clone());
            if (c.retitle && feed == feeds[1])
                fresh[4]->SetTitle("retitled");
            feed->SetItems(MergeItemLists(feed->GetItems(), fresh, CArchiveRule(), 1700000000));
            feed->Recount();
        }
        list.UpdateWindow();
        ASSERT_FALSE(::GetUpdateRect(list, nullptr, FALSE));
        list.RefreshChangedRows();
        EXPECT_EQ(::GetUpdateRect(list, nullptr, FALSE) != FALSE, c.retitle);
        ASSERT_EQ(list.GetRowCount(), 45);
        for (int row = 0; row < list.GetRowCount(); ++row)
            EXPECT_EQ(list.ItemOfRow(row)->GetSuccessor().Get(), nullptr) << row;
        EXPECT_EQ(TitleOfRow(list, list.GetFocusRow()), selectedTitle);
        EXPECT_EQ(list.GetSelectedRows().size(), 1u);
        bool retitledShown = false;
        for (int row = 0; row < list.GetRowCount(); ++row)
            retitledShown = retitledShown || TitleOfRow(list, row) == "retitled";
        EXPECT_EQ(retitledShown, c.retitle);
    }
}

// The user clicks an unread row of the group and its feed's update, with new items, lands
// before the mark-read delay is over: the row passes to the merge's copy of the item, and the
// mark follows it, so the item the user was reading is read after the delay.
TEST_F(FrameGroupViewsTest, RowClickedIsReadAfterTheDelayThoughItsFeedUpdatedMeanwhile) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 1;
    CColumnGroup* group = AddGroup(1, "Imported Feeds");
    std::vector<CRssColumn*> feeds = AddFeeds(*group, 3);
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 45);
    // A click on the row of "f1-4".
    const RECT rc = list.GetRowRect(19);
    ASSERT_EQ(TitleOfRow(list, 19), "f1-4");
    const LPARAM at = MAKELPARAM(rc.left + 60, (rc.top + rc.bottom) / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ(TitleOfRow(list, list.GetFocusRow()), "f1-4");
    ASSERT_TRUE(list.IsMarkReadTimerRunning());
    ASSERT_EQ(frame.PreviewPane().GetShownItem(), list.ItemOfRow(list.GetFocusRow()));

    UpdateFeed(frame, *feeds[1], 1, true);
    ASSERT_TRUE(PumpUntil([&] { return list.GetRowCount() == 47; }, 3000));
    const int row = list.GetFocusRow();
    ASSERT_EQ(TitleOfRow(list, row), "f1-4");
    EXPECT_EQ(list.ItemOfRow(row)->GetSuccessor().Get(), nullptr) << "the row shows the copy";
    EXPECT_EQ(frame.PreviewPane().GetShownItem(), list.ItemOfRow(row)) << "and so does the preview";
    EXPECT_TRUE(PumpUntil([&] { return !list.ItemOfRow(row)->IsUnread(); }, 5000));
    for (const CItemRef& item : feeds[1]->GetItems()) {
        if (item->GetTitle() == "f1-4") {
            EXPECT_FALSE(item->IsUnread());
        }
    }
    EXPECT_EQ(feeds[1]->GetUnreadCount(), 16);
}

// A large group in the newspaper, marked read by the newspaper's timer, then the three-panel
// layout: the list shows the group's rows (the tree counts them), and they are read.
TEST_F(FrameGroupViewsTest, LargeGroupShowsItsRowsAfterTheNewspaperMarkedThemRead) {
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 1;
    CColumnGroup* group = AddGroup(1, "Big");
    for (CRssColumn* feed : AddFeeds(*group, 300)) {
        (void)feed;
    }
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(group);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 4500);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_NEWSPAPER, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return group->GetUnreadCount() == 0; }, 10000))
        << group->GetUnreadCount();
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_THREE_PANEL, 0), 0);
    FrameFixture::Pump(100);
    EXPECT_EQ(list.GetRowCount(), 4500) << list.GetEmptyText();
    EXPECT_FALSE(list.ItemOfRow(0)->IsUnread());
}

// A feed shown alone says "Feed is Updating" while it runs; Stop shows its items again at once.
TEST_F(FrameGroupViewsTest, FeedShownAloneShowsItsItemsAfterStop) {
    CColumnGroup* group = AddGroup(1, "Imported Feeds");
    CRssColumn* feed = AddFeeds(*group, 1)[0];
    frame.FeedsTreeView().Refill();
    frame.FeedsTreeView().SelectEntry(feed);
    CItemListView& list = frame.ItemListView();
    ASSERT_EQ(list.GetRowCount(), 15);
    UpdateFeed(frame, *feed, 0, false);
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetEmptyText(), "Feed is Updating");
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_STOP_UPDATE_SELECTED, 0), 0);
    EXPECT_EQ(feed->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(list.GetRowCount(), 15) << list.GetEmptyText();
}
