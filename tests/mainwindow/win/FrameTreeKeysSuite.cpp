// The feeds tree of the frame worked as a user works it, with a window manager running (the
// test runs under openbox, see tests/mainwindow/CMakeTests.cmake): real keystrokes and clicks
// (SendInput) go through the frame's message loop. Shift with the arrow keys extends the
// selection from the anchor and the item list follows the caret; a plain arrow leaves one item
// selected; a Ctrl-click adds an entry and the frame shows it. Leaves a screenshot of the
// frame with the extended selection and the focused item's frame.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/ColumnTree.h"
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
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

} // namespace
