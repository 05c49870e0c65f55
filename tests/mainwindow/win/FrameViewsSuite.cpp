// The views of the frame worked with the mouse as a user works them, with a window manager
// running (the suite runs under openbox, see tests/mainwindow/CMakeTests.cmake): real clicks,
// drags, moves and wheel turns (SendInput) go through the frame's message loop. The feeds
// tree stays at its left edge after a restart, a click and a drag of a long row; its tool tip
// goes when the mouse leaves the tree or the rows scroll under it, and never names an entry
// other than the one under the mouse; selecting a memories folder while a browser tab is in
// front brings "Feeds" forward. Leaves screenshots of the tree for review.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "tests/controls/win/ScreenShot.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void Send(std::vector<INPUT> inputs) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Mouse(DWORD flags, LONG x = 0, LONG y = 0, DWORD data = 0) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.dx = x;
    in.mi.dy = y;
    in.mi.mouseData = data;
    return in;
}

// The mouse put beside a point of the screen, and the last pixel as a real move (made when
// the list of inputs is made, in its order).
INPUT MoveTo(POINT at) {
    ::SetCursorPos(at.x - 1, at.y);
    return Mouse(MOUSEEVENTF_MOVE, 1, 0);
}

// A move to a point of the screen that takes effect when the inputs are played.
INPUT MoveLaterTo(POINT at) {
    const int w = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int h = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    return Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (at.x * 65535 + w / 2) / w,
                 (at.y * 65535 + h / 2) / h);
}

class FrameViewsSuite : public CFrameFixture {
protected:
    void SetUp() override {
        saved = std::make_unique<CSettings>(g_Settings);
        g_Settings.sortColumns = false;
        g_Settings.externalBrowser = false;
        CFrameFixture::SetUp();
        // A feeds tree of a common width: long names run past it.
        g_Settings.columnTreePos = 240;
        frame.RestoreLayout();
        ::SetForegroundWindow(frame);
        RunUntil([this] { return ::GetForegroundWindow() == frame.m_hWnd; });
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.sortColumns = saved->sortColumns;
        g_Settings.externalBrowser = saved->externalBrowser;
        g_Settings.columnTreePos = saved->columnTreePos;
    }
    // The frame's own loop, until the condition holds (at most `ms`).
    bool RunUntil(const std::function<bool()>& done, DWORD ms = 3000) {
        const DWORD end = ::GetTickCount() + ms;
        MSG msg;
        for (;;) {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (loop.PreTranslateMessage(&msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (done())
                return true;
            if (static_cast<int>(end - ::GetTickCount()) <= 0)
                return false;
            ::Sleep(5);
        }
    }
    void Run(DWORD ms) {
        RunUntil([] { return false; }, ms);
    }
    CRssColumn* AddFeed(int id, const std::string& title, CColumnGroup* group = nullptr) {
        auto* column = new CRssColumn;
        column->SetId(id);
        column->SetTitle(title);
        column->SetRssTitle(false);
        CItemRef item = MakeItem();
        item->SetTitle("Item of " + title);
        column->SetItems({item});
        column->Recount();
        (group ? *group : frame.GetRoot()).AddChild(column);
        return column;
    }
    HWND Tree() { return frame.FeedsTreeView().GetTreeCtrl(); }
    // The middle of an item's text, on the screen.
    POINT PointOf(HWND tree, HTREEITEM item) {
        RECT rc = {};
        TreeView_GetItemRect(tree, item, &rc, TRUE);
        // On the start of the name: a long one runs past the pane.
        POINT at = {std::min<LONG>((rc.left + rc.right) / 2, rc.left + 8),
                    (rc.top + rc.bottom) / 2};
        ::ClientToScreen(tree, &at);
        return at;
    }
    // The left edge of the root item's text in the tree's client area: it moves only when the
    // tree is scrolled sideways.
    int RootTextLeft() {
        RECT rc = {};
        TreeView_GetItemRect(Tree(), TreeView_GetRoot(Tree()), &rc, TRUE);
        return rc.left;
    }

    std::unique_ptr<CSettings> saved;
};

TEST_F(FrameViewsSuite, TreeStaysAtItsLeftEdgeAfterARestartAClickAndADrag) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    auto* group = new CColumnGroup;
    group->SetId(1);
    group->SetTitle("Markets");
    group->SetExpanded(true);
    frame.GetRoot().AddChild(group);
    const std::string tail = " daily report from the exchanges of the northern provinces";
    std::vector<CRssColumn*> longRows;
    for (int i = 0; i < 40; ++i) {
        const bool longRow = i % 8 == 3;
        CRssColumn* feed =
            AddFeed(10 + i, (longRow ? "Stopback Market" + tail : "Feed ") + std::to_string(i),
                    i < 20 ? group : nullptr);
        if (longRow)
            longRows.push_back(feed);
    }
    frame.GetTree().SetCurrentEntryId(-1);
    frame.FeedsTreeView().Fill();
    Run(50);
    const int atLeftEdge = RootTextLeft();
    auto offset = [&] { return atLeftEdge - RootTextLeft(); };
    auto scrollPos = [&] { return ::GetScrollPos(Tree(), SB_HORZ); };

    // A restart: the tree is filled and the last selected entry, a long row, selected.
    frame.GetTree().SetCurrentEntryId(longRows[3]->GetId());
    frame.FeedsTreeView().Refill();
    Run(100);
    EXPECT_EQ(offset(), 0) << "after the restart";
    EXPECT_EQ(scrollPos(), 0) << "after the restart";
    SaveScreenShot(frame, "frame-feeds-tree-restarted-on-a-long-row");

    // A click on another long row.
    HWND tree = Tree();
    frame.FeedsTreeView().SelectEntry(group);
    Run(50);
    POINT at = PointOf(tree, frame.FeedsTreeView().ItemOf(longRows[0]));
    Send({MoveTo(at), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(RunUntil([&] { return frame.FeedsItemView().GetSelectedEntry() == longRows[0]; }));
    Run(100);
    EXPECT_EQ(offset(), 0) << "after a click";
    EXPECT_EQ(scrollPos(), 0) << "after a click";

    // A long row dragged onto the group.
    at = PointOf(tree, frame.FeedsTreeView().ItemOf(longRows[1]));
    POINT onto = PointOf(tree, frame.FeedsTreeView().ItemOf(group));
    // One go: the control's press waits in a loop of its own for the mouse to move.
    std::vector<INPUT> drag = {MoveTo(at), Mouse(MOUSEEVENTF_LEFTDOWN)};
    for (int step = 1; step <= 8; ++step)
        drag.push_back(
            MoveLaterTo({at.x + (onto.x - at.x) * step / 8, at.y + (onto.y - at.y) * step / 8}));
    drag.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    Send(drag);
    EXPECT_TRUE(RunUntil([&] { return longRows[1]->GetParent() == group; }));
    Run(100);
    EXPECT_EQ(offset(), 0) << "after a drag";
    EXPECT_EQ(scrollPos(), 0) << "after a drag";
    SaveScreenShot(frame, "frame-feeds-tree-after-a-drag");
}

TEST_F(FrameViewsSuite, TooltipGoesWhenTheMouseLeavesOrTheRowsScroll) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    std::vector<CRssColumn*> feeds;
    for (int i = 0; i < 60; ++i)
        feeds.push_back(AddFeed(10 + i, "Feed " + std::to_string(100 + i)));
    frame.FeedsTreeView().Fill();
    CFeedTreeView& view = frame.FeedsTreeView();
    HWND tree = Tree();
    HWND tip = view.GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    auto shown = [&] { return ::IsWindowVisible(tip) != FALSE; };

    // A click first, as a user selects before pointing at another feed.
    Send({MoveTo(PointOf(tree, view.ItemOf(feeds[1]))), Mouse(MOUSEEVENTF_LEFTDOWN),
          Mouse(MOUSEEVENTF_LEFTUP)});
    ASSERT_TRUE(RunUntil([&] { return frame.FeedsItemView().GetSelectedEntry() == feeds[1]; }));
    Send({MoveTo(PointOf(tree, view.ItemOf(feeds[3])))});
    ASSERT_TRUE(RunUntil(shown)) << "the tool tip never came";
    EXPECT_EQ(view.GetTooltipEntry(), feeds[3]);
    SaveScreenShot(frame, "frame-feeds-tree-tooltip");

    // Out of the frame altogether.
    RECT frameRect = frame.GetWindowRect();
    Send({MoveTo({frameRect.right + 40, frameRect.bottom + 40})});
    EXPECT_TRUE(RunUntil([&] { return !shown(); })) << "still shown after the mouse left";

    // Back on a row, then the wheel scrolls the rows under the resting mouse.
    Send({MoveTo(PointOf(tree, view.ItemOf(feeds[4])))});
    ASSERT_TRUE(RunUntil(shown));
    EXPECT_EQ(view.GetTooltipEntry(), feeds[4]);
    Send({Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-3 * WHEEL_DELTA))});
    EXPECT_TRUE(RunUntil([&] { return !shown(); })) << "still shown after the rows scrolled";
    Run(1500); // longer than the tool tip's delay: nothing comes without a move
    EXPECT_FALSE(shown());

    // Wherever it comes again, it names the row under the mouse.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    Send({MoveTo({cursor.x + 3, cursor.y})});
    ASSERT_TRUE(RunUntil(shown));
    ::GetCursorPos(&cursor);
    ::ScreenToClient(tree, &cursor);
    TVHITTESTINFO hit = {};
    hit.pt = cursor;
    HTREEITEM under = TreeView_HitTest(tree, &hit);
    EXPECT_EQ(view.GetTooltipEntry(), view.EntryOf(under));
    EXPECT_NE(view.GetTooltipEntry(), feeds[4]);
}

TEST_F(FrameViewsSuite, MemoriesFolderBringsFeedsForwardFromABrowserTab) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    auto* folder = new CMemoryFolder;
    folder->SetId(500);
    folder->SetTitle("Kept for later");
    folder->AddItem(MakeItem());
    frame.GetMemoriesRoot().AddChild(folder);
    frame.MemoriesTreeView().Fill();
    ASSERT_NE(frame.BrowserTabs().OpenInBrowserTab("http://127.0.0.1:9/page.html"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return frame.BrowserTabs().GetCurrentViewTab() == 1; }));

    HWND tree = frame.MemoriesTreeView().GetTreeCtrl();
    Send({MoveTo(PointOf(tree, frame.MemoriesTreeView().ItemOf(folder))),
          Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(RunUntil([&] { return frame.BrowserTabs().GetCurrentViewTab() == 0; }))
        << "the browser tab stayed in front";
    SaveScreenShot(frame, "frame-memories-folder-over-a-browser-tab");
}

} // namespace
