#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MultiPaneStatusBar.h"
#include "framework/win/PaneContainer.h"
#include "framework/win/SplitterWindow.h"
#include "framework/win/UpdateUI.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

class CTestFrame : public CFrameWindowImpl {
    DECLARE_WND_CLASS("GpTestFrame")
public:
    BEGIN_MSG_MAP(CTestFrame)
    CHAIN_MSG_MAP(CFrameWindowImpl)
    END_MSG_MAP()
};

HWND MakeChild(HWND parent, int id) {
    return ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), nullptr);
}

RECT RectIn(HWND child) {
    return CWindow(child).GetRectInParent();
}

class FrameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        RECT rc = {0, 0, 600, 400};
        ASSERT_TRUE(frame.Create(nullptr, rc, "frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
    }
    void TearDown() override { frame.DestroyWindow(); }
    CTestFrame frame;
};

} // namespace

TEST_F(FrameLayerTest, SplitterDragIsClampedAndPlacesPanes) {
    CSplitterWindow splitter(SplitOrientation::LeftRight);
    ASSERT_TRUE(splitter.Create(frame));
    HWND left = MakeChild(splitter, 1);
    HWND right = MakeChild(splitter, 2);
    splitter.SetMetrics(SplitterMetrics{4, 50, 60});
    splitter.SetPanes(left, right);
    frame.ShowWindow(SW_SHOWNORMAL);
    ::MoveWindow(splitter, 0, 0, 400, 300, TRUE);
    splitter.SetSplitterPos(100);
    EXPECT_EQ(RectIn(left).right, 100);
    EXPECT_EQ(RectIn(right).left, 104);
    EXPECT_EQ(RectIn(right).right, 400);

    // Grab the bar two pixels into it and drag far to the right: the second pane keeps 60.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 50));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(390, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(390, 50));
    EXPECT_EQ(splitter.GetSplitterPos(), 400 - 4 - 60);
    EXPECT_EQ(RectIn(right).right - RectIn(right).left, 60);

    // A press beside the bar drags nothing.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 50));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 50));
    EXPECT_EQ(splitter.GetSplitterPos(), 336);

    splitter.SetSinglePane(1);
    EXPECT_FALSE(::IsWindowVisible(left));
    EXPECT_EQ(RectIn(right).left, 0);
    EXPECT_EQ(RectIn(right).right, 400);
    splitter.SetSinglePane(CSplitterWindow::kBothPanes);
    EXPECT_TRUE(::IsWindowVisible(left));
}

TEST_F(FrameLayerTest, FrameLaysOutBarsAndView) {
    frame.CreateSimpleReBar();
    CMultiPaneStatusBar status;
    ASSERT_TRUE(status.Create(frame, 59393, true, "Ready"));
    status.SetPanes({189, 190}, {380, 0});
    frame.m_hWndStatusBar = status;
    CPaneContainer pane;
    ASSERT_TRUE(pane.Create(frame, "Feeds"));
    HWND inner = MakeChild(pane, 5);
    pane.SetClient(inner);
    frame.m_hWndClient = pane;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.UpdateLayout();

    RECT client = frame.GetClientRect();
    RECT view = RectIn(pane);
    RECT bar = RectIn(status);
    EXPECT_EQ(view.bottom, bar.top);
    EXPECT_EQ(view.right - view.left, client.right - client.left);
    EXPECT_EQ(RectIn(inner).top, pane.TitleHeight());
    EXPECT_EQ(RectIn(inner).bottom, view.bottom - view.top);

    ASSERT_TRUE(status.SetPaneText(190, "Updating: 1 In queue: 0"));
    EXPECT_EQ(status.GetPaneText(190), "Updating: 1 In queue: 0");
    EXPECT_FALSE(status.SetPaneText(77, "no such pane"));
    int edges[2] = {};
    ASSERT_EQ(status.SendMessage(SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 380);

    // A hidden status bar gives its room to the view.
    status.ShowWindow(SW_HIDE);
    frame.UpdateLayout();
    EXPECT_EQ(RectIn(pane).bottom, client.bottom);
}

TEST_F(FrameLayerTest, UpdateUiReachesToolbarButtons) {
    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | TBSTYLE_FLAT, 0, 0,
                                     100, 30, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {};
    buttons[0].idCommand = 100;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[0].fsStyle = BTNS_CHECK;
    buttons[1].idCommand = 200;
    buttons[1].fsState = TBSTATE_ENABLED;
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));

    CUpdateUI ui;
    ui.UIAddCommands({100, 200, 300});
    ui.UIAddToolBar(toolbar);
    ui.UISetCheck(100, true);
    ui.UIEnable(200, false);
    ui.UIEnable(300, false); // not on this toolbar: skipped
    ui.UIUpdate();
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONCHECKED, 100, 0));
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, 200, 0));
    ui.UIEnable(200, true);
    ui.UIUpdate();
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, 200, 0));
    ::DestroyWindow(toolbar);
    ui.UIEnable(200, false);
    ui.UIUpdate(); // a dead toolbar is dropped, not messaged
}
