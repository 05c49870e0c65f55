// Entries freed while the frame shows them, driven through the real frame: the Delete key on
// the shown feed in both layouts followed by the style command and the timers; a plain click
// inside a Ctrl multiple selection; deleting a memories folder; a refill of the item list
// while its delete question is open; a found feed replacing a shown web column. Strict entry
// checks are on, so a view that kept a freed entry stops the process instead of passing.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
#include "framework/win/DialogDriver.h"
#include "resources/CommandIds.h"
#include "tests/mainwindow/TestColumn.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

void Command(CMainFrame& frame, int id) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

CItemRef Item(const std::string& title, bool keep = false) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetKeep(keep);
    return item;
}

// A real click on a tree item, as the mouse gives it (the control's own drag detection
// included), optionally with Ctrl held.
void ClickTreeItem(CFeedTreeView& tree, CTreeEntry* entry, bool ctrl) {
    HWND control = tree.GetTreeCtrl();
    HTREEITEM item = tree.ItemOf(entry);
    ASSERT_NE(item, nullptr);
    RECT rc = {};
    ASSERT_TRUE(TreeView_GetItemRect(control, item, &rc, TRUE));
    // On the start of the name: the frame's narrow pane shows the rest of it cut off.
    const LPARAM at =
        MAKELPARAM(std::min<LONG>((rc.left + rc.right) / 2, rc.left + 4), (rc.top + rc.bottom) / 2);
    const WPARAM keys = MK_LBUTTON | (ctrl ? MK_CONTROL : 0);
    ::PostMessageA(control, WM_LBUTTONUP, keys & ~MK_LBUTTON, at);
    ::SendMessageA(control, WM_LBUTTONDOWN, keys, at);
    FrameFixture::Pump(30);
}

class FrameEntryLifetimeTest : public CFrameFixture {
protected:
    void SetUp() override {
        CEntryLifetime::SetStrict(true);
        saved = {g_Settings.markReadEnabled, g_Settings.markReadSeconds, g_Settings.xslStyle,
                 g_Settings.twoPaneMode};
        g_Settings.markReadEnabled = true;
        g_Settings.markReadSeconds = 1;
        CFrameFixture::SetUp();
        // No due pass: a feed that starts updating shows the "updating" text in place of its
        // rows, and these tests read the rows. The updates they want they start themselves.
        ::KillTimer(frame.m_hWnd, CMainFrame::IDT_SCHEDULE);
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.markReadEnabled = saved.markReadEnabled;
        g_Settings.markReadSeconds = saved.markReadSeconds;
        g_Settings.xslStyle = saved.xslStyle;
        g_Settings.twoPaneMode = saved.twoPaneMode;
        CEntryLifetime::SetStrict(false);
    }

    CColumnGroup* AddGroup(int id, const std::string& title) {
        auto* group = new CColumnGroup;
        group->SetId(id);
        group->SetTitle(title);
        frame.GetRoot().AddChild(group);
        return group;
    }
    CRssColumn* AddFeed(CColumnGroup& parent, int id, const std::string& title,
                        std::vector<CItemRef> items) {
        auto* column = new CRssColumn;
        column->SetId(id);
        column->SetTitle(title);
        column->SetUrl("http://127.0.0.1:9/" + title);
        column->SetItems(std::move(items));
        parent.AddChild(column);
        return column;
    }
    // Every timer and command that reads what the views hold.
    void FireEverything() {
        g_Settings.xslStyle = "Simple";
        Command(frame, ID_STYLE_DEFAULT);
        frame.PreviewPane().RenderXsl("Simple");
        frame.PreviewPane().Render();
        frame.NewspaperPane().OnMarkReadTimer();
        frame.NewspaperPane().Render();
        Command(frame, ID_MARK_ALL_READ);
        Command(frame, ID_UPDATE_SELECTED_FEEDS);
        FrameFixture::Pump(2500); // the frame's timers, the newspaper's mark-read timer
        frame.Engine().StopAllUpdates(false);
    }

    struct Saved {
        bool markReadEnabled;
        int markReadSeconds;
        std::string xslStyle;
        int twoPaneMode;
    } saved = {};
};

} // namespace

TEST_F(FrameEntryLifetimeTest, DeletingTheShownFeedWithTheDeleteKeyInBothLayouts) {
    for (int layout : {ID_VIEW_THREE_PANEL, ID_VIEW_NEWSPAPER}) {
        SCOPED_TRACE(layout);
        CColumnGroup* group = AddGroup(1, "G");
        CRssColumn* shown = AddFeed(*group, 2, "Shown", {Item("s1"), Item("s2")});
        CRssColumn* other = AddFeed(*group, 3, "Other", {Item("o1")});
        frame.FeedsTreeView().Refill();
        Command(frame, layout);
        FrameFixture::Pump(50);
        CFeedTreeView& tree = frame.FeedsTreeView();
        tree.SelectEntry(shown);
        FrameFixture::Pump(50);
        if (layout == ID_VIEW_THREE_PANEL) {
            // A click on the second row's title (the fill selected the first) shows its item
            // in the preview.
            CItemListView& list = frame.ItemListView();
            ASSERT_EQ(list.GetRowCount(), 2);
            const RECT rc = list.GetRowRect(1);
            const int x = list.GetColumnWidth(CItemListView::COL_READ) +
                          list.GetColumnWidth(CItemListView::COL_TITLE) / 2;
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                             MAKELPARAM(rc.left + x, rc.top + list.GetRowHeight() / 2));
            list.SendMessage(WM_LBUTTONUP, 0,
                             MAKELPARAM(rc.left + x, rc.top + list.GetRowHeight() / 2));
            FrameFixture::Pump(30);
            EXPECT_EQ(frame.PreviewPane().GetShownColumn(), shown);
        } else {
            EXPECT_TRUE(frame.NewspaperPane().GetShownState().Shows(shown));
        }

        CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDYES); });
        ::SendMessageA(tree.GetTreeCtrl(), WM_KEYDOWN, VK_DELETE, 0);
        FrameFixture::Pump(100);
        EXPECT_FALSE(frame.IsEntryInTree(shown));
        EXPECT_EQ(tree.ItemOf(shown), nullptr);
        // The list shows the group's other feed in its place, and the preview its first row.
        EXPECT_NE(frame.PreviewPane().GetShownColumn(), shown);
        EXPECT_FALSE(frame.NewspaperPane().GetShownState().Shows(shown));
        EXPECT_NE(frame.FeedsItemView().GetSelectedEntry(), shown);
        FireEverything();
        EXPECT_TRUE(frame.IsEntryInTree(other));

        // The whole group, shown with nothing after it.
        tree.SelectEntry(group);
        FrameFixture::Pump(50);
        ::SendMessageA(tree.GetTreeCtrl(), WM_KEYDOWN, VK_DELETE, 0);
        FrameFixture::Pump(100);
        EXPECT_TRUE(frame.GetRoot().GetChildren().empty());
        EXPECT_TRUE(frame.NewspaperPane().GetShownState().GetColumns().empty());
        EXPECT_NE(frame.FeedsItemView().GetSelectedEntry(), group);
        FireEverything();
    }
}

TEST_F(FrameEntryLifetimeTest, APlainClickInsideACtrlSelectionLeavesOnlyThatOne) {
    CColumnGroup* group = AddGroup(1, "G");
    CRssColumn* a = AddFeed(*group, 2, "A", {Item("a")});
    CRssColumn* b = AddFeed(*group, 3, "B", {Item("b")});
    CRssColumn* c = AddFeed(*group, 4, "C", {Item("c")});
    CFeedTreeView& tree = frame.FeedsTreeView();
    tree.Refill();
    // A pane wide enough to show the names below the group (the tree keeps its left edge).
    const int treePos = g_Settings.columnTreePos;
    g_Settings.columnTreePos = 220;
    frame.RestoreLayout();
    g_Settings.columnTreePos = treePos;
    FrameFixture::Pump(50);
    ClickTreeItem(tree, a, false);
    ClickTreeItem(tree, b, true);
    ClickTreeItem(tree, c, true);
    ASSERT_EQ(tree.GetSelectedEntries().size(), 3u);
    ClickTreeItem(tree, b, false);
    EXPECT_EQ(tree.GetSelectedEntries(), std::vector<CTreeEntry*>{b});

    // The next Delete removes that one only.
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDYES); });
    ::SendMessageA(tree.GetTreeCtrl(), WM_KEYDOWN, VK_DELETE, 0);
    FrameFixture::Pump(100);
    EXPECT_TRUE(frame.IsEntryInTree(a));
    EXPECT_FALSE(frame.IsEntryInTree(b));
    EXPECT_TRUE(frame.IsEntryInTree(c));

    // A Ctrl selection of a group and its own feed, deleted with the feed wording: the feed
    // goes, the group stays, nothing is freed twice. An update of the feed queued (or begun)
    // while the question is open does not keep it.
    ClickTreeItem(tree, group, false);
    ClickTreeItem(tree, c, true);
    CDialogDriver queueing([&](CDialogDriver::Dialog& d) {
        frame.EnqueueColumn(c); // the due check may have queued it already
        EXPECT_NE(c->GetUpdateState(), CColumn::IDLE);
        d.Click(IDYES);
    });
    ::SendMessageA(tree.GetTreeCtrl(), WM_KEYDOWN, VK_DELETE, 0);
    FrameFixture::Pump(100);
    EXPECT_FALSE(frame.IsEntryInTree(c));
    EXPECT_TRUE(frame.IsEntryInTree(group));
    FireEverything();
}

TEST_F(FrameEntryLifetimeTest, DeletingTheShownMemoriesFolder) {
    auto* folder = new CMemoryFolder;
    folder->SetId(1);
    folder->SetTitle("Kept");
    folder->AddItem(Item("k"));
    frame.GetMemoriesRoot().AddChild(folder);
    frame.SendMessage(UWM_ENTRYCHANGED, HINT_MEMORY_CHANNEL_ADDED,
                      reinterpret_cast<LPARAM>(folder));
    frame.MemoriesTreeView().SelectEntry(folder);
    FrameFixture::Pump(50);
    ASSERT_EQ(frame.MemoriesTreeView().GetSelectedEntry(), folder);
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDYES); });
    frame.SendMessage(UWM_DELETEMEMORYENTRY, 0, 0);
    FrameFixture::Pump(50);
    EXPECT_TRUE(frame.GetMemoriesRoot().GetChildren().empty());
    EXPECT_EQ(frame.MemoriesTreeView().GetSelectedEntry(), nullptr);
    EXPECT_EQ(frame.MemoriesTreeView().ItemOf(folder), nullptr);
    FireEverything();
}

TEST_F(FrameEntryLifetimeTest, ARefillWhileTheDeleteQuestionIsOpenDeletesWhatWasSelected) {
    CColumnGroup* group = AddGroup(1, "G");
    CItemRef kept = Item("kept", true);
    CItemRef first = Item("first");
    CRssColumn* feed = AddFeed(*group, 2, "Feed", {kept, first});
    frame.FeedsTreeView().Refill();
    Command(frame, ID_VIEW_THREE_PANEL);
    frame.FeedsTreeView().SelectEntry(feed);
    FrameFixture::Pump(50);
    CItemListView& list = frame.ItemListView();
    ASSERT_TRUE(list.SelectItem(kept.Get()));
    CItemRef newcomer = Item("newcomer");
    int boxes = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++boxes;
        // An update brought an item that lands where the selected row was.
        feed->SetItems({newcomer, first, kept});
        list.Refill();
        d.Click(IDYES);
    });
    list.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(kept->IsDeleted());
    EXPECT_FALSE(newcomer->IsDeleted());
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_EQ(list.RowOfItem(kept.Get()), -1);
    EXPECT_GE(list.RowOfItem(newcomer.Get()), 0);
}

TEST_F(FrameEntryLifetimeTest, AFoundFeedReplacingTheShownWebColumn) {
    CRssColumn::RegisterKind();
    CColumnGroup* group = AddGroup(1, "G");
    auto* web = new CWebTestColumn("http://127.0.0.1:9/found.rss");
    web->SetId(2);
    web->SetTitle("Page");
    group->AddChild(web);
    frame.FeedsTreeView().Refill();
    // The stand-in web column is no real one for the newspaper's page: the three panels.
    Command(frame, ID_VIEW_THREE_PANEL);
    frame.FeedsTreeView().SelectEntry(group);
    FrameFixture::Pump(50);
    ASSERT_TRUE(frame.FeedsItemView().ShowsColumn(web));
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); });
    frame.EnqueueColumn(web);
    frame.Engine().RunScheduler(4);
    web->Finish();
    frame.Engine().RunScheduler(4); // the question, then the web column is freed
    EXPECT_FALSE(frame.FeedsItemView().ShowsColumn(web));
    ASSERT_EQ(group->GetChildren().size(), 1u);
    CTreeEntry* found = group->GetChildren()[0];
    EXPECT_EQ(found->GetType(), ENTRY_RSS_COLUMN);
    EXPECT_EQ(found->GetId(), 2);
    EXPECT_NE(frame.FeedsTreeView().ItemOf(found), nullptr);
    FireEverything();
}

TEST_F(FrameEntryLifetimeTest, AHintPostedAboutAFeedDeletedBeforeItArrivesIsDropped) {
    // Each road by which the item list tells the frame of a change to a feed's items after the
    // call has returned. The feed is deleted before the notice arrives, and another entry is
    // made where it was in memory (as the heap may well do): the notice must reach neither.
    struct Case {
        const char* name;
        int hint;
        void (*post)(CItemListView&);
    };
    const Case cases[] = {
        {"mark read", HINT_SELECTED_READ, [](CItemListView& l) { l.MarkSelectedRead(); }},
        {"mark unread", HINT_SELECTED_UNREAD, [](CItemListView& l) { l.MarkSelectedUnread(); }},
        {"keep", HINT_ITEMS_CHANGED, [](CItemListView& l) { l.TogglePersistent(); }},
    };
    static_assert(sizeof(CTestColumn) <= sizeof(CRssColumn), "the stand-in fits in the feed");
    Command(frame, ID_VIEW_THREE_PANEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColumnGroup* group = AddGroup(1, "G");
        CRssColumn* shown = AddFeed(*group, 2, "Shown", {Item("s1"), Item("s2")});
        for (const CItemRef& item : shown->GetItems())
            item->SetUnread(c.hint != HINT_SELECTED_UNREAD);
        frame.FeedsTreeView().Refill();
        frame.FeedsTreeView().SelectEntry(shown);
        FrameFixture::Pump(50);
        CItemListView& list = frame.ItemListView();
        ASSERT_EQ(list.GetRowCount(), 2);
        list.SelectOnly(0);
        c.post(list);

        group->RemoveChild(shown);
        shown->~CRssColumn();
        auto* standIn = ::new (static_cast<void*>(shown)) CTestColumn;
        standIn->SetId(3);
        group->AddChild(standIn);
        FrameFixture::Pump(50);
        EXPECT_EQ(std::count(standIn->hints.begin(), standIn->hints.end(), c.hint), 0);
        FireEverything();

        group->RemoveChild(standIn);
        standIn->~CTestColumn();
        ::operator delete(static_cast<void*>(standIn));
        frame.GetRoot().RemoveChild(group);
        delete group;
        FrameFixture::Pump(30);
    }
}
