// The feeds tree of the frame worked as a user works it, with a window manager running (the
// test runs under openbox, see tests/mainwindow/CMakeTests.cmake): real keystrokes and clicks
// (SendInput) go through the frame's message loop. Shift with the arrow keys extends the
// selection from the anchor and the item list follows the caret; a plain arrow leaves one item
// selected; a Ctrl-click adds an entry and the frame shows it; the keys that move through rows
// too long for the pane never scroll it sideways, and leave it where the user scrolled it
// (with the bar or with Ctrl and the arrows). Leaves a screenshot of the frame with the
// extended selection and the focused item's frame.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "mainwindow/FilterViewPane.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FrameSearches.h"
#include "tests/controls/win/ScreenShot.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

void Send(std::vector<INPUT> inputs) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

INPUT Button(DWORD flags) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

class FrameTreeKeysTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        for (int i = 0; i < 4; ++i) {
            auto* column = Add<CRssColumn>(21 + i);
            column->SetTitle(std::string(1, static_cast<char>('A' + i)) + " feed");
            CItemRef item = MakeItem();
            item->SetTitle("Item of " + column->GetTitle());
            column->SetItems({item});
            column->Recount();
            feeds.push_back(column);
        }
        frame.FeedsTreeView().Fill();
        tree = frame.FeedsTreeView().GetTreeCtrl();
        ::SetForegroundWindow(frame);
        RunUntil([this] { return ::GetForegroundWindow() == frame.m_hWnd; });
        ::SetFocus(tree);
    }
    // The frame's own loop, until the condition holds (at most two seconds).
    bool RunUntil(const std::function<bool()>& done) {
        const DWORD end = ::GetTickCount() + 2000;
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
    void Wait(DWORD ms) {
        const DWORD until = ::GetTickCount() + ms;
        RunUntil([until] { return static_cast<int>(::GetTickCount() - until) >= 0; });
    }
    // One keystroke, given time to be handled; the control looks at Ctrl while it handles the
    // key, so Ctrl is held until then.
    void Type(WORD key, bool ctrl) {
        if (ctrl) {
            Send({Key(VK_CONTROL, false)});
            Wait(60);
        }
        Send({Key(key, false)});
        Wait(60);
        Send({Key(key, true)});
        if (ctrl) {
            Wait(60);
            Send({Key(VK_CONTROL, true)});
        }
        Wait(60);
    }
    // A click on an end arrow of the tree's horizontal scroll bar.
    void ClickBarArrow(bool left) {
        SCROLLBARINFO bar = {};
        bar.cbSize = sizeof bar;
        ASSERT_TRUE(::GetScrollBarInfo(tree, OBJID_HSCROLL, &bar));
        const RECT& rc = bar.rcScrollBar; // on the screen
        const int half = std::max(1, bar.dxyLineButton / 2);
        ::SetCursorPos(left ? rc.left + half : rc.right - half, (rc.top + rc.bottom) / 2);
        Send({Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP)});
        Wait(150);
    }
    std::vector<CTreeEntry*> Selected() { return frame.FeedsTreeView().GetSelectedEntries(); }
    CTreeEntry* Shown() { return frame.FeedsItemView().GetSelectedEntry(); }
    bool Shows(CTreeEntry* entry, std::size_t selected) {
        return Shown() == entry && Selected().size() == selected;
    }

    std::vector<CTreeEntry*> feeds;
    HWND tree = nullptr;
};

TEST_F(FrameTreeKeysTest, ShiftArrowsExtendAndCtrlClickAddsAndTheFrameFollows) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    ASSERT_EQ(::GetFocus(), tree);
    frame.FeedsTreeView().SelectEntry(feeds[0]);
    ASSERT_TRUE(RunUntil([this] { return Shown() == feeds[0]; }));

    Send({Key(VK_SHIFT, false), Key(VK_DOWN, false), Key(VK_DOWN, true), Key(VK_DOWN, false),
          Key(VK_DOWN, true), Key(VK_SHIFT, true)});
    EXPECT_TRUE(RunUntil([this] { return Shows(feeds[2], 3); }));
    EXPECT_EQ(Selected(), (std::vector<CTreeEntry*>{feeds[0], feeds[1], feeds[2]}));
    EXPECT_EQ(TreeView_GetSelection(tree), frame.FeedsTreeView().ItemOf(feeds[2]));
    SaveScreenShot(frame, "frame-feeds-tree-shift-selection");

    // A plain arrow: the caret moves and is alone selected.
    Send({Key(VK_UP, false), Key(VK_UP, true)});
    EXPECT_TRUE(RunUntil([this] { return Shows(feeds[1], 1); }));
    EXPECT_EQ(Selected(), (std::vector<CTreeEntry*>{feeds[1]}));

    // A Ctrl-click adds the entry under the mouse, and the frame shows it.
    RECT rc = {};
    TreeView_GetItemRect(tree, frame.FeedsTreeView().ItemOf(feeds[3]), &rc, TRUE);
    // On the start of the name: the narrow pane shows the rest of it cut off.
    POINT at = {std::min<LONG>((rc.left + rc.right) / 2, rc.left + 8), (rc.top + rc.bottom) / 2};
    ::ClientToScreen(tree, &at);
    ::SetCursorPos(at.x, at.y);
    Send({Key(VK_CONTROL, false), Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP),
          Key(VK_CONTROL, true)});
    EXPECT_TRUE(RunUntil([this] { return Shows(feeds[3], 2); }));
    EXPECT_EQ(Selected(), (std::vector<CTreeEntry*>{feeds[1], feeds[3]}));
    SaveScreenShot(frame, "frame-feeds-tree-ctrl-click");
}

TEST_F(FrameTreeKeysTest, AClickOnTheSelectedFeedAfterAViewFilterShowsItsItemsAgain) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    frame.FeedsTreeView().SelectEntry(feeds[1]);
    ASSERT_TRUE(RunUntil([this] { return Shown() == feeds[1]; }));
    ASSERT_EQ(GetCurrentViewPane(), &frame.FeedsItemView());
    // The first view filter stands in place of the feed's items; the tree keeps its selection.
    frame.Searches().ApplyViewFilter(0);
    ASSERT_EQ(GetCurrentViewPane(), &frame.Searches().FilterView());
    ASSERT_EQ(Selected(), (std::vector<CTreeEntry*>{feeds[1]}));

    RECT rc = {};
    TreeView_GetItemRect(tree, frame.FeedsTreeView().ItemOf(feeds[1]), &rc, TRUE);
    POINT at = {std::min<LONG>((rc.left + rc.right) / 2, rc.left + 8), (rc.top + rc.bottom) / 2};
    ::ClientToScreen(tree, &at);
    ::SetCursorPos(at.x, at.y);
    Send({Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(RunUntil([this] { return GetCurrentViewPane() == &frame.FeedsItemView(); }))
        << "the filter's results still stand after the click";
    EXPECT_TRUE(Shows(feeds[1], 1));

    // Once the feed's items are back, a click on it again changes nothing.
    Send({Button(MOUSEEVENTF_LEFTDOWN), Button(MOUSEEVENTF_LEFTUP)});
    const DWORD until = ::GetTickCount() + 300;
    RunUntil([until] { return static_cast<int>(::GetTickCount() - until) >= 0; });
    EXPECT_EQ(GetCurrentViewPane(), &frame.FeedsItemView());
    EXPECT_TRUE(Shows(feeds[1], 1));
}

TEST_F(FrameTreeKeysTest, PlainKeysNeverScrollTheTreeSideways) {
    ASSERT_EQ(::GetForegroundWindow(), frame.m_hWnd) << "no window manager on the display?";
    // Rows far wider than the pane, in a group and at the top level, below the four feeds.
    auto* group = new CColumnGroup;
    group->SetId(40);
    group->SetTitle("Markets");
    group->SetExpanded(true);
    frame.GetRoot().AddChild(group);
    const std::string tail = " daily report from the exchanges of the northern provinces";
    std::vector<CRssColumn*> rows;
    for (int i = 0; i < 30; ++i) {
        auto* column = new CRssColumn;
        column->SetId(50 + i);
        column->SetTitle((i % 3 == 1 ? "Stopback Market" + tail : "Feed ") + std::to_string(i));
        if (i < 15)
            group->AddChild(column);
        else
            frame.GetRoot().AddChild(column);
        rows.push_back(column);
    }
    frame.FeedsTreeView().Fill();
    frame.FeedsTreeView().SelectEntry(feeds[0]);
    ASSERT_TRUE(RunUntil([this] { return Shown() == feeds[0]; }));
    RECT rc = {};
    TreeView_GetItemRect(tree, TreeView_GetRoot(tree), &rc, TRUE);
    const LONG leftEdge = rc.left;
    auto rootLeft = [this] {
        RECT r = {};
        TreeView_GetItemRect(tree, TreeView_GetRoot(tree), &r, TRUE);
        return r.left;
    };

    struct Case {
        const char* what;
        std::vector<WORD> keys;
    };
    const Case cases[] = {
        {"Down onto long rows", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}},
        {"Page Down", {VK_NEXT}},
        {"End", {VK_END}},
        {"Up", {VK_UP, VK_UP}},
        {"Right and Left on a long row", {VK_UP, VK_RIGHT, VK_LEFT}},
        {"Home", {VK_HOME}},
        {"Page Down again", {VK_NEXT, VK_NEXT}},
        {"Left to the group", {VK_LEFT}},
        {"a letter", {'S'}},
    };
    for (const Case& c : cases) {
        for (WORD key : c.keys)
            Type(key, false);
        EXPECT_EQ(::GetScrollPos(tree, SB_HORZ), 0) << c.what;
        EXPECT_EQ(rootLeft(), leftEdge) << c.what;
    }
    SaveScreenShot(frame, "frame-feeds-tree-after-keys");

    // The user's own scroll, by the bar's arrows or by Ctrl with the arrows (the control then
    // scrolls and leaves the caret where it is), is where plain keys leave the tree.
    struct UserCase {
        const char* what;
        std::function<void()> scroll;
        std::vector<WORD> keys;
    };
    const UserCase byUser[] = {
        {"the bar's right arrow", [this] { ClickBarArrow(false); }, {VK_DOWN, VK_UP}},
        {"Ctrl+Left back to the edge", [this] { Type(VK_LEFT, true); }, {VK_DOWN, 'F'}},
        {"Ctrl+Right twice",
         [this] {
             Type(VK_RIGHT, true);
             Type(VK_RIGHT, true);
         },
         {VK_END, VK_HOME, VK_NEXT}},
        {"the bar's left arrow", [this] { ClickBarArrow(true); }, {VK_UP, VK_RIGHT}},
    };
    for (const UserCase& c : byUser) {
        ASSERT_EQ(::GetFocus(), tree) << c.what;
        const int before = ::GetScrollPos(tree, SB_HORZ);
        c.scroll();
        const int mine = ::GetScrollPos(tree, SB_HORZ);
        ASSERT_NE(mine, before) << c.what << " left the tree where it was (undone at once?)";
        for (WORD key : c.keys)
            Type(key, false);
        EXPECT_EQ(::GetScrollPos(tree, SB_HORZ), mine) << c.what;
        EXPECT_EQ(rootLeft(), leftEdge - mine) << c.what;
    }
    SaveScreenShot(frame, "frame-feeds-tree-after-keys-at-the-users-scroll");

    // Folding the whole tree narrows it, and the control brings the user's scroll back as far
    // as it then goes; opening it again is no sideways scroll back out.
    Type(VK_HOME, false);
    for (int i = 0; i < 8; ++i)
        ClickBarArrow(false);
    const int scrolled = ::GetScrollPos(tree, SB_HORZ);
    Type(VK_LEFT, false);
    const int folded = ::GetScrollPos(tree, SB_HORZ);
    ASSERT_LT(folded, scrolled) << "the folded tree kept its width";
    Type(VK_RIGHT, false);
    EXPECT_EQ(::GetScrollPos(tree, SB_HORZ), folded);
    EXPECT_EQ(rootLeft(), leftEdge - folded);
}

} // namespace
