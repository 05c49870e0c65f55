// The feeds tree over a generated document, read back through the tree control's messages:
// texts, bold, images, sorting, the hints that insert, update and delete items, Ctrl and Shift
// selection by clicks on the control, drags that move entries and refuse a group dropped into
// itself, next and previous unread wrapping, and an address dropped from another program.
#include "mainwindow/win/FeedTreeView.h"

#include "columns/ColumnTree.h"
#include "columns/EntryLifetime.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/TreeItemLook.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/mainwindow/win/TreePixels.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ItemLook {
    std::string text;
    bool bold;
    int image;
};

ItemLook Look(HWND tree, HTREEITEM item) {
    char text[256] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    tv.stateMask = TVIS_BOLD;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return {text, (tv.state & TVIS_BOLD) != 0, tv.iImage};
}

// The view's posted refresh, as the message loop runs it.
void PumpPosted() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A refresh follows the previous one by a quarter of a second at least: waits for the one
// that takes in what is marked.
void PumpRefresh(const CFeedTreeView& view) {
    const DWORD start = ::GetTickCount();
    do {
        PumpPosted();
        if (!view.HasMarkedEntries())
            return;
        ::Sleep(5);
    } while (::GetTickCount() - start < 3000);
}

std::vector<std::string> ChildTexts(HWND tree, HTREEITEM parent) {
    std::vector<std::string> texts;
    for (HTREEITEM i = TreeView_GetChild(tree, parent); i; i = TreeView_GetNextSibling(tree, i))
        texts.push_back(Look(tree, i).text);
    return texts;
}

// The key notifications and the selection notifications caused by keys or clicks that the
// view's tree control sends its parent (the view), in order. (The view's own moves of the
// control's caret cause further ones, which the view answers as handled and ignores.)
class CParentWatch {
public:
    explicit CParentWatch(HWND view) : m_view(view) {
        s_self = this;
        m_old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CParentWatch() {
        ::SetWindowLongPtrA(m_view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
        s_self = nullptr;
    }
    std::vector<UINT> codes;
    std::vector<HTREEITEM> newItems; // of each TVN_SELCHANGED

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            const bool selection =
                header->code == TVN_SELCHANGINGA || header->code == TVN_SELCHANGEDA;
            if (selection && reinterpret_cast<const NMTREEVIEWA*>(lParam)->action == TVC_UNKNOWN)
                return ::CallWindowProcA(s_self->m_old, hwnd, msg, wParam, lParam);
            if (selection || header->code == TVN_KEYDOWN)
                s_self->codes.push_back(header->code);
            if (header->code == TVN_SELCHANGEDA)
                s_self->newItems.push_back(
                    reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem);
        }
        return ::CallWindowProcA(s_self->m_old, hwnd, msg, wParam, lParam);
    }
    static CParentWatch* s_self;
    HWND m_view;
    WNDPROC m_old = nullptr;
};
CParentWatch* CParentWatch::s_self = nullptr;

// Shift as GetKeyState sees it while the keys are handled.
void HoldShift(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

constexpr COLORREF kFrame = RGB(0, 0, 0x80);           // 0x800000
constexpr COLORREF kFocusBack = RGB(0xB6, 0xBD, 0xD2); // 0xD2BDB6

class FeedTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRssColumn::RegisterKind();
        sortColumns = g_Settings.sortColumns;
        g_Settings.sortColumns = true;
        group = new CColumnGroup;
        group->SetTitle("Tech");
        group->SetId(1);
        document.GetRoot().AddChild(group);
        sub = new CColumnGroup;
        sub->SetTitle("Inner");
        sub->SetId(2);
        group->AddChild(sub);
        news = Column(group, 3, "Zeta | Site", 1, 10);
        quiet = Column(group, 4, "Alpha", 0, 10);
        top = Column(&document.GetRoot(), 5, "Top", 2, 2);
        ASSERT_TRUE(owner.CreateHidden(300, 400));
        ASSERT_TRUE(
            view.Create(owner, owner, &document, [this](CTreeEntry* e) { selected.push_back(e); }));
        ::MoveWindow(view, 0, 0, 300, 400, FALSE);
        view.Fill();
        tree = view.GetTreeCtrl();
    }
    void TearDown() override {
        if (owner.m_hWnd)
            owner.DestroyWindow();
        g_Settings.sortColumns = sortColumns;
    }
    CRssColumn* Column(CColumnGroup* parent, int id, const std::string& title, int unread,
                       int total) {
        auto* column = new CRssColumn;
        column->SetTitle(title);
        column->SetId(id);
        std::vector<CItemRef> items;
        for (int i = 0; i < total; ++i) {
            CItemRef item = MakeItem();
            item->SetUnread(i < unread);
            items.push_back(item);
        }
        column->SetItems(items);
        column->Recount();
        parent->AddChild(column);
        return column;
    }
    LPARAM PointOf(HTREEITEM item) {
        RECT rc = {};
        TreeView_GetItemRect(tree, item, &rc, TRUE);
        return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    bool sortColumns = false;
    CColumnTree document;
    CColumnGroup* group;
    CColumnGroup* sub;
    CRssColumn* news;
    CRssColumn* quiet;
    CRssColumn* top;
    CNotifyRecorder owner;
    CFeedTreeView view;
    HWND tree = nullptr;
    std::vector<CTreeEntry*> selected;
};

TEST_F(FeedTreeViewTest, FillShowsTextBoldAndImages) {
    HTREEITEM root = TreeView_GetRoot(tree);
    ItemLook rootLook = Look(tree, root);
    EXPECT_EQ(rootLook.text, "All Feeds");
    EXPECT_TRUE(rootLook.bold);
    EXPECT_EQ(rootLook.image, TREE_IMAGE_ROOT);
    // Sorted: groups first, then columns by title.
    EXPECT_EQ(ChildTexts(tree, root), (std::vector<std::string>{"Tech (1/20)", "Top (2/2)"}));
    EXPECT_EQ(ChildTexts(tree, view.ItemOf(group)),
              (std::vector<std::string>{"Inner (0)", "Alpha (10)", "Zeta | Site (1/10)"}));
    ItemLook newsLook = Look(tree, view.ItemOf(news));
    EXPECT_TRUE(newsLook.bold);
    EXPECT_EQ(newsLook.image, TREE_IMAGE_RSS);
    EXPECT_FALSE(Look(tree, view.ItemOf(quiet)).bold);
    EXPECT_TRUE(Look(tree, view.ItemOf(sub)).bold);
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP);

    // Unsorted: the document's order.
    g_Settings.sortColumns = false;
    view.Fill();
    EXPECT_EQ(ChildTexts(tree, view.ItemOf(group)),
              (std::vector<std::string>{"Inner (0)", "Zeta | Site (1/10)", "Alpha (10)"}));
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenShot(owner, "feeds-tree");
}

TEST_F(FeedTreeViewTest, HintsInsertUpdateAndDelete) {
    CRssColumn* added = Column(sub, 6, "Added", 3, 4);
    view.OnEntryHint(HINT_RSS_ADDED, added);
    ASSERT_NE(view.ItemOf(added), nullptr);
    EXPECT_EQ(Look(tree, view.ItemOf(sub)).text, "Inner (3/4)"); // the parents follow

    news->SetUpdateState(CColumn::RUNNING);
    view.OnEntryHint(HINT_UPDATE_STARTED, news); // 24: nothing
    EXPECT_EQ(Look(tree, view.ItemOf(news)).image, TREE_IMAGE_RSS);
    view.OnEntryHint(HINT_QUEUED, news);
    PumpRefresh(view);
    EXPECT_EQ(Look(tree, view.ItemOf(news)).image, TREE_IMAGE_RSS_BUSY);
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP_UPDATING);
    news->SetUpdateState(CColumn::IDLE);
    news->MarkAllRead();
    view.OnEntryHint(HINT_ALL_READ, news);
    ItemLook read = Look(tree, view.ItemOf(news));
    EXPECT_EQ(read.text, "Zeta | Site (10)");
    EXPECT_FALSE(read.bold);
    EXPECT_EQ(Look(tree, view.ItemOf(group)).text, "Tech (3/24)");

    int before = TreeView_GetCount(tree);
    view.OnEntryHint(HINT_REMOVING_GROUP, sub);
    EXPECT_EQ(view.ItemOf(sub), nullptr);
    EXPECT_EQ(view.ItemOf(added), nullptr);
    EXPECT_EQ(TreeView_GetCount(tree), static_cast<UINT>(before - 2));
}

// A scheduler pass queues (or retires) a burst of feeds: the items are refreshed together once
// the burst is over, each showing its own state, the groups and the root too; a feed freed
// inside the burst is let go (strict lifetime checks stop the process if it is touched).
TEST_F(FeedTreeViewTest, BurstOfUpdateHintsEndsWithEveryItemShowingItsState) {
    CEntryLifetime::SetStrict(true);
    std::vector<CRssColumn*> burst;
    for (int i = 0; i < 40; ++i)
        burst.push_back(Column(i % 2 ? group : sub, 100 + i, "Feed " + std::to_string(i), 0, 1));
    view.Fill();
    CRssColumn* gone = burst[7];
    struct Case {
        int state;
        int hint;
        int image;
    };
    // Queued and running show busy, one that finished (or never started) shows idle.
    const Case cases[] = {{CColumn::QUEUED, HINT_QUEUED, TREE_IMAGE_RSS_BUSY},
                          {CColumn::RUNNING, HINT_QUEUED, TREE_IMAGE_RSS_BUSY},
                          {CColumn::IDLE, HINT_UPDATE_FINISHED, TREE_IMAGE_RSS},
                          {CColumn::IDLE, HINT_QUEUED, TREE_IMAGE_RSS}};
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const Case& c = cases[i % 4];
        burst[i]->SetUpdateState(c.state);
        view.OnEntryHint(c.hint, burst[i]);
    }
    // Nothing is refreshed per hint.
    EXPECT_EQ(Look(tree, view.ItemOf(burst[0])).image, TREE_IMAGE_RSS);
    EXPECT_TRUE(view.HasMarkedEntries());
    // Deleted inside the burst, as the frame deletes: its item goes, then it is freed.
    view.OnEntryHint(HINT_REMOVING_RSS_COLUMN, gone);
    ASSERT_TRUE(document.RemoveEntry(gone));
    burst.erase(burst.begin() + 7);
    PumpRefresh(view);
    EXPECT_FALSE(view.HasMarkedEntries());
    for (std::size_t i = 0; i < burst.size(); ++i) {
        SCOPED_TRACE(i);
        const int id = burst[i]->GetId() - 100;
        ASSERT_NE(view.ItemOf(burst[i]), nullptr);
        EXPECT_EQ(Look(tree, view.ItemOf(burst[i])).image, cases[id % 4].image);
    }
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP_UPDATING);
    EXPECT_EQ(Look(tree, view.ItemOf(sub)).image, TREE_IMAGE_GROUP_UPDATING);
    // The last of them finishing shows the groups idle again, counts included.
    for (CRssColumn* column : burst) {
        column->SetUpdateState(CColumn::IDLE);
        view.OnEntryHint(HINT_UPDATE_FINISHED, column);
    }
    CItemRef fresh = MakeItem();
    fresh->SetUnread(true);
    burst[0]->SetItems({fresh});
    burst[0]->Recount();
    PumpRefresh(view);
    for (CRssColumn* column : burst)
        EXPECT_EQ(Look(tree, view.ItemOf(column)).image, TREE_IMAGE_RSS);
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP);
    EXPECT_EQ(Look(tree, view.ItemOf(sub)).image, TREE_IMAGE_GROUP);
    EXPECT_EQ(Look(tree, view.ItemOf(burst[0])).text, "Feed 0 (1/1)");
    EXPECT_EQ(Look(tree, TreeView_GetRoot(tree)).text, "All Feeds");
    CEntryLifetime::SetStrict(false);
}

// What the view asks of its tree control and gives it: every item request, with its mask.
class CItemRequestWatch {
public:
    explicit CItemRequestWatch(HWND tree) : m_tree(tree) {
        s_self = this;
        m_old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CItemRequestWatch() {
        ::SetWindowLongPtrA(m_tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
        s_self = nullptr;
    }
    int gets = 0;
    std::vector<UINT> setMasks;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == TVM_GETITEMA || msg == TVM_GETITEMW)
            ++s_self->gets;
        if (msg == TVM_SETITEMA || msg == TVM_SETITEMW)
            s_self->setMasks.push_back(reinterpret_cast<const TVITEMA*>(lParam)->mask);
        return ::CallWindowProcA(s_self->m_old, hwnd, msg, wParam, lParam);
    }
    static CItemRequestWatch* s_self;
    HWND m_tree;
    WNDPROC m_old = nullptr;
};
CItemRequestWatch* CItemRequestWatch::s_self = nullptr;

// Update All marks every feed, most of them again and again unchanged: a refresh neither asks
// the control what an item shows nor gives it more than changed (a new text makes it measure
// the item again). What the items show afterwards is exactly what the entries say.
TEST_F(FeedTreeViewTest, MarkedRefreshGivesTheControlOnlyWhatChanged) {
    const UINT kLook = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<UINT> masks; // of the requests that set an item, in any order
    } cases[] = {
        {"nothing changed", [] {}, {}},
        {"queued: its image, and its groups' (not the root's)",
         [this] { news->SetUpdateState(CColumn::QUEUED); },
         {TVIF_IMAGE | TVIF_SELECTEDIMAGE, TVIF_IMAGE | TVIF_SELECTEDIMAGE}},
        {"finished with its items read: its image, text and bold, its group's image and text",
         [this] {
             news->SetUpdateState(CColumn::IDLE);
             news->MarkAllRead();
         },
         {kLook, TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE}},
        {"retitled: its text", [this] { quiet->SetTitle("Beta"); }, {TVIF_TEXT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        CItemRequestWatch watch(tree);
        for (CTreeEntry* entry : {static_cast<CTreeEntry*>(news), static_cast<CTreeEntry*>(quiet),
                                  static_cast<CTreeEntry*>(top)})
            view.OnEntryHint(HINT_QUEUED, entry);
        view.RefreshMarked();
        EXPECT_EQ(watch.gets, 0);
        std::vector<UINT> masks;
        for (UINT mask : watch.setMasks)
            masks.push_back(mask & kLook);
        std::vector<UINT> expected = c.masks;
        std::sort(masks.begin(), masks.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(masks, expected);
    }
    const ItemLook read = Look(tree, view.ItemOf(news));
    EXPECT_EQ(read.text, "Zeta | Site (10)");
    EXPECT_FALSE(read.bold);
    EXPECT_EQ(read.image, TREE_IMAGE_RSS);
    EXPECT_EQ(Look(tree, view.ItemOf(group)).text, "Tech (20)");
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP);
    EXPECT_EQ(ChildTexts(tree, view.ItemOf(group)),
              (std::vector<std::string>{"Inner (0)", "Beta (10)", "Zeta | Site (10)"}));
}

// Every feed queued at once: the window answers other messages while the items change (a
// refresh of them all in one message held it for a tenth of a second and more), and in the end
// every item shows its feed's state.
TEST_F(FeedTreeViewTest, RefreshOfManyItemsLetsOtherMessagesIn) {
    std::vector<CRssColumn*> feeds;
    for (int i = 0; i < 600; ++i)
        feeds.push_back(Column(i % 2 ? group : sub, 1000 + i, "Feed " + std::to_string(i), 0, 1));
    view.Fill();
    for (CRssColumn* feed : feeds) {
        feed->SetUpdateState(CColumn::QUEUED);
        view.OnEntryHint(HINT_QUEUED, feed);
    }
    const UINT kProbe = WM_APP + 77;
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), kProbe, 0, 0));
    bool probed = false;
    bool markedAtProbe = false;
    const DWORD start = ::GetTickCount();
    while ((!probed || view.HasMarkedEntries()) && ::GetTickCount() - start < 5000) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::Sleep(1);
            continue;
        }
        if (!msg.hwnd && msg.message == kProbe) {
            probed = true;
            markedAtProbe = view.HasMarkedEntries();
            continue;
        }
        ::DispatchMessageA(&msg);
    }
    ASSERT_TRUE(probed);
    EXPECT_TRUE(markedAtProbe);
    EXPECT_FALSE(view.HasMarkedEntries());
    for (CRssColumn* feed : feeds)
        ASSERT_EQ(Look(tree, view.ItemOf(feed)).image, TREE_IMAGE_RSS_BUSY) << feed->GetTitle();
    EXPECT_EQ(Look(tree, view.ItemOf(group)).image, TREE_IMAGE_GROUP_UPDATING);
    EXPECT_EQ(Look(tree, view.ItemOf(sub)).image, TREE_IMAGE_GROUP_UPDATING);
}

// Items go and others come (a group removed, columns added, the tree filled again): each new
// item shows its own entry, whatever handle the control gives it.
TEST_F(FeedTreeViewTest, NewItemsShowTheirOwnEntriesAfterOthersWent) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        view.OnEntryHint(HINT_REMOVING_GROUP, sub);
        ASSERT_TRUE(document.RemoveEntry(sub));
        sub = new CColumnGroup;
        sub->SetTitle("Inner");
        sub->SetId(2);
        group->AddChild(sub);
        view.OnEntryHint(HINT_GROUP_ADDED, sub);
        CRssColumn* added = Column(sub, 50 + round, "Added", round, 4);
        view.OnEntryHint(HINT_RSS_ADDED, added);
        added->SetUpdateState(CColumn::QUEUED);
        view.OnEntryHint(HINT_QUEUED, added);
        view.RefreshMarked();
        const ItemLook look = Look(tree, view.ItemOf(added));
        EXPECT_EQ(look.text, round ? "Added (" + std::to_string(round) + "/4)" : "Added (4)");
        EXPECT_EQ(look.bold, round > 0);
        EXPECT_EQ(look.image, TREE_IMAGE_RSS_BUSY);
        added->SetUpdateState(CColumn::IDLE);
        view.Fill();
        EXPECT_EQ(Look(tree, view.ItemOf(added)).image, TREE_IMAGE_RSS);
        EXPECT_EQ(Look(tree, TreeView_GetRoot(tree)).text, "All Feeds");
    }
}

TEST_F(FeedTreeViewTest, ClickSelectionWithCtrlAndShift) {
    g_Settings.sortColumns = false;
    view.Fill();
    // The control waits for the release to tell a click from a drag: it is queued first.
    ::PostMessageA(tree, WM_LBUTTONUP, 0, PointOf(view.ItemOf(sub)));
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(view.ItemOf(sub)));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub}));
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), sub);
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PointOf(view.ItemOf(quiet)));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, news, quiet}));
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, PointOf(view.ItemOf(news)));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, quiet}));
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, PointOf(view.ItemOf(top)));
    EXPECT_EQ(view.GetSelectedColumns(), (std::vector<CTreeEntry*>{quiet, top}));
    EXPECT_TRUE(view.IsItemSelected(view.ItemOf(top)));
    // Collapsing a group drops the selected items hidden below it.
    // (TVM_EXPAND sends no notification; the control's own collapse does, as here.)
    TreeView_Expand(tree, view.ItemOf(group), TVE_COLLAPSE);
    NMTREEVIEWA note = {};
    note.hdr = {tree, CFeedTreeView::kTreeId, static_cast<UINT>(TVN_ITEMEXPANDEDA)};
    note.action = TVE_COLLAPSE;
    note.itemNew.hItem = view.ItemOf(group);
    view.SendMessage(WM_NOTIFY, CFeedTreeView::kTreeId, reinterpret_cast<LPARAM>(&note));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{top}));
    EXPECT_FALSE(group->IsExpanded());
}

TEST_F(FeedTreeViewTest, DragsMoveEntriesAndRefuseSelfDrops) {
    view.DropEntries(top, sub, false); // into a group
    EXPECT_EQ(top->GetParent(), sub);
    view.DropEntries(group, sub, false); // a group into its own subgroup
    EXPECT_EQ(group->GetParent(), &document.GetRoot());
    view.DropEntries(group, group, false); // onto itself
    EXPECT_EQ(group->GetParent(), &document.GetRoot());
    view.DropEntries(quiet, nullptr, false); // empty space: to the end of the root
    EXPECT_EQ(quiet->GetParent(), &document.GetRoot());
    EXPECT_EQ(document.GetRoot().GetChildren().back(), quiet);
    view.DropEntries(quiet, news, true); // Ctrl: before the target in its group
    EXPECT_EQ(quiet->GetParent(), group);
    view.Fill();
    EXPECT_NE(view.ItemOf(top), nullptr);
    EXPECT_EQ(TreeView_GetParent(tree, view.ItemOf(top)), view.ItemOf(sub));
}

TEST_F(FeedTreeViewTest, NextUnreadWrapsAndDroppedAddresses) {
    g_Settings.sortColumns = false;
    view.SelectEntry(top);
    document.SetCurrentEntryId(top->GetId());
    view.SelectNextUnreadColumn(); // after the last: around to the first with unread items
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{news}));
    view.SelectPreviousUnreadColumn();
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{top}));

    view.TakeDroppedText("  http://example.com/feed.xml\r\n");
    CTreeEntry* last = document.GetRoot().GetChildren().back();
    EXPECT_EQ(last->GetType(), ENTRY_RSS_COLUMN);
    ASSERT_NE(view.ItemOf(last), nullptr);
    std::size_t count = document.GetRoot().GetChildren().size();
    view.TakeDroppedText(std::string("\0\0", 2));
    EXPECT_EQ(document.GetRoot().GetChildren().size(), count);
}

TEST_F(FeedTreeViewTest, TooltipWaitsThenFollowsTheItem) {
    news->SetPeriod(0);
    LPARAM at = PointOf(view.ItemOf(news));
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, at);
    EXPECT_TRUE(view.IsTooltipPending());
    EXPECT_FALSE(view.IsTooltipShown());
    EXPECT_NE(view.GetTooltipText().find("Zeta | Site\nLast Update: "), std::string::npos);
    EXPECT_NE(view.GetTooltipText().find("Next Update: Manually"), std::string::npos);
    ::SendMessageA(tree, WM_TIMER, CFeedTreeView::kTooltipTimer, 0);
    EXPECT_TRUE(view.IsTooltipShown());
    // Over a group there is no tooltip; leaving the tree hides it.
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, PointOf(view.ItemOf(group)));
    EXPECT_FALSE(view.IsTooltipShown());
    EXPECT_FALSE(view.IsTooltipPending());
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, at);
    ::SendMessageA(tree, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(view.IsTooltipPending());
}

// A tooltip that asks for its text in wide characters gets it converted from the code page
// the settings' "encoding" names (here Windows-1251 for a Cyrillic title).
TEST_F(FeedTreeViewTest, WideTooltipTextFollowsTheEncodingSetting) {
    const int saved = g_Settings.encoding;
    news->SetTitle("\xCD\xEE\xE2\xEE\xF1\xF2\xE8"); // "Novosti" in Windows-1251
    view.OnEntryHint(HINT_SETTINGS_FIRST + 1, news);
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, PointOf(view.ItemOf(news)));
    ASSERT_FALSE(view.GetTooltipText().empty());
    for (int encoding : {2, 1}) {
        g_Settings.encoding = encoding;
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = view.GetTooltipWindow();
        info.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageA(view, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        const std::wstring text = info.lpszText;
        if (encoding == 2)
            EXPECT_EQ(text.substr(0, 7), L"\x041D\x043E\x0432\x043E\x0441\x0442\x0438");
        else
            EXPECT_EQ(text.substr(0, 7), L"\x00CD\x00EE\x00E2\x00EE\x00F1\x00F2\x00E8");
    }
    g_Settings.encoding = saved;
}

// With another code page chosen in the settings ("Cyrillic Windows" on a Western system), the
// tree holds its texts as that code page reads them and draws them with a font of its
// character set: a Cyrillic title reads as Cyrillic, not as Latin letters with accents.
TEST_F(FeedTreeViewTest, TextsAndFontFollowTheEncodingSetting) {
    const int saved = g_Settings.encoding;
    news->SetTitle("\xCD\xEE\xE2\xEE\xF1\xF2\xE8"); // "Novosti" in Windows-1251
    const struct {
        int encoding;
        BYTE charset;
        const wchar_t* text;
    } cases[] = {
        {2, RUSSIAN_CHARSET, L"\x041D\x043E\x0432\x043E\x0441\x0442\x0438 (1/10)"},
        {1, ANSI_CHARSET, L"\x00CD\x00EE\x00E2\x00EE\x00F1\x00F2\x00E8 (1/10)"},
        {5, EASTEUROPE_CHARSET, L"\x00CD\x00EE\x00E2\x00EE\x0144\x0148\x010D (1/10)"},
        {0, DEFAULT_CHARSET, nullptr},
    };
    for (const auto& c : cases) {
        g_Settings.encoding = c.encoding;
        view.ApplyFont();
        view.OnEntryHint(HINT_SETTINGS_FIRST + 1, news);
        LOGFONTA font = {};
        const auto handle = reinterpret_cast<HFONT>(::SendMessageA(tree, WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(::GetObjectA(handle, sizeof font, &font), 0);
        EXPECT_EQ(font.lfCharSet, c.charset) << c.encoding;
        if (!c.text)
            continue;
        wchar_t text[256] = {};
        TVITEMW tv = {};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = view.ItemOf(news);
        tv.pszText = text;
        tv.cchTextMax = 256;
        ASSERT_TRUE(::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv)));
        EXPECT_EQ(std::wstring(text), c.text) << c.encoding;
    }
    g_Settings.encoding = 2;
    view.ApplyFont();
    view.OnEntryHint(HINT_SETTINGS_FIRST + 1, news);
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenShot(owner, "feeds-tree-cyrillic");
    g_Settings.encoding = saved;
    view.ApplyFont();
}

TEST_F(FeedTreeViewTest, ShiftArrowsExtendFromTheAnchorAndPlainArrowsCollapse) {
    g_Settings.sortColumns = false;
    view.Fill(); // visible: All Feeds, Tech, Inner, Zeta, Alpha, Top
    view.SelectEntry(sub);
    selected.clear();
    CParentWatch watch(view);
    HoldShift(true);
    ::SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, news, quiet}));
    EXPECT_EQ(TreeView_GetSelection(tree), view.ItemOf(quiet)); // the caret moved
    EXPECT_TRUE(TreeView_GetItemState(tree, view.ItemOf(news), TVIS_SELECTED) & TVIS_SELECTED);
    const std::vector<UINT> keyThenChange = {TVN_KEYDOWN, TVN_SELCHANGEDA, TVN_KEYDOWN,
                                             TVN_SELCHANGEDA};
    EXPECT_EQ(watch.codes, keyThenChange);
    EXPECT_EQ(watch.newItems.back(), view.ItemOf(quiet));
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), quiet); // the parent shows the caret's entry
    EXPECT_EQ(document.GetCurrentEntryId(), quiet->GetId());

    // Back towards the anchor the range shrinks; a page reaches the last item.
    ::SendMessageA(tree, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, news}));
    watch.codes.clear();
    ::SendMessageA(tree, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, news, quiet, top}));
    EXPECT_EQ(watch.codes, std::vector<UINT>{TVN_SELCHANGEDA}); // no key notification
    ::SendMessageA(tree, WM_KEYDOWN, VK_PRIOR, 0);              // above the anchor, up to the top
    EXPECT_EQ(view.GetSelectedEntries().size(), 3u);
    EXPECT_TRUE(view.IsItemSelected(TreeView_GetRoot(tree)));
    EXPECT_TRUE(view.IsItemSelected(view.ItemOf(sub)));
    EXPECT_FALSE(view.IsItemSelected(view.ItemOf(news)));

    // Without Shift the caret moves alone and the range collapses to it.
    HoldShift(false);
    view.SelectEntry(news);
    HoldShift(true);
    ::SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(view.GetSelectedEntries().size(), 3u);
    HoldShift(false);
    ::SendMessageA(tree, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{quiet}));
    EXPECT_FALSE(TreeView_GetItemState(tree, view.ItemOf(news), TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_FALSE(TreeView_GetItemState(tree, view.ItemOf(top), TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_EQ(selected.back(), quiet);
}

TEST_F(FeedTreeViewTest, CtrlClickTellsTheParentBeforeAndAfter) {
    g_Settings.sortColumns = false;
    view.Fill();
    view.SelectEntry(sub);
    selected.clear();
    CParentWatch watch(view);
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, PointOf(view.ItemOf(news)));
    EXPECT_EQ(watch.codes, (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub, news}));
    EXPECT_EQ(TreeView_GetSelection(tree), view.ItemOf(news)); // the focus follows the click
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), news);
    EXPECT_EQ(document.GetCurrentEntryId(), news->GetId());

    // Taken out again: the parent is shown the first entry still selected.
    watch.codes.clear();
    ::SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, PointOf(view.ItemOf(news)));
    EXPECT_EQ(watch.codes, (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
    EXPECT_EQ(view.GetSelectedEntries(), (std::vector<CTreeEntry*>{sub}));
    EXPECT_EQ(selected.back(), sub);
    EXPECT_EQ(watch.newItems.back(), view.ItemOf(sub));
}

TEST_F(FeedTreeViewTest, FocusedItemIsFramed) {
    owner.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(owner);
    view.SelectEntry(news);
    ::SetFocus(tree);
    ASSERT_EQ(::GetFocus(), tree);
    CTreePixels focused(tree);
    ASSERT_TRUE(focused.Ok());
    EXPECT_TRUE(focused.Framed(view.ItemOf(news), kFrame));
    EXPECT_GT(focused.Count(view.ItemOf(news), kFocusBack), 0);
    EXPECT_FALSE(focused.Framed(view.ItemOf(quiet), kFrame));
    SaveScreenShot(owner, "feeds-tree-focus-frame");

    // Without the focus the item shows the selection's own background and no frame.
    ::SetFocus(owner);
    CTreePixels unfocused(tree);
    EXPECT_FALSE(unfocused.Framed(view.ItemOf(news), kFrame));
    EXPECT_EQ(unfocused.Count(view.ItemOf(news), kFocusBack), 0);
    EXPECT_GT(unfocused.Count(view.ItemOf(news), RGB(0xCA, 0xDA, 0xF5)), 0); // 0xF5DACA
}

TEST_F(FeedTreeViewTest, LostCaptureEndsTheDragWithoutADrop) {
    owner.ShowWindow(SW_SHOW);
    NMTREEVIEWA begin = {};
    begin.hdr = {tree, CFeedTreeView::kTreeId, static_cast<UINT>(TVN_BEGINDRAGA)};
    begin.itemNew.hItem = view.ItemOf(top);
    const LPARAM at = PointOf(view.ItemOf(top));
    begin.ptDrag = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    view.SendMessage(WM_NOTIFY, CFeedTreeView::kTreeId, reinterpret_cast<LPARAM>(&begin));
    ASSERT_TRUE(view.IsDragging());
    EXPECT_EQ(::GetCapture(), tree);
    ::SendMessageA(tree, WM_MOUSEMOVE, 0, PointOf(view.ItemOf(group)));
    EXPECT_EQ(TreeView_GetDropHilight(tree), view.ItemOf(group));

    ::SetCapture(owner); // another window takes the mouse
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(TreeView_GetDropHilight(tree), nullptr);
    ::ReleaseCapture();
    ::SendMessageA(tree, WM_LBUTTONUP, 0, PointOf(view.ItemOf(group)));
    EXPECT_EQ(top->GetParent(), &document.GetRoot()); // nothing was dropped
}

} // namespace
