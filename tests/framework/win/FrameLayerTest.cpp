/*
 * Tests for the window layer a frame is built from: splitter drags and proportional resizing,
 * frame layout of rebar, status bar and view, update-UI state on toolbar buttons, routing of
 * owner-draw requests through nested holders, and the paint hooks of splitter bar, pane title,
 * close button and menu bar. Each test gets a fresh hidden 600x400 CTestFrame from the fixture and
 * creates its windows as that frame's descendants, so TearDown's DestroyWindow takes them all
 * down. The subclasses below override paint hooks only to count calls and record rectangles, then
 * call the base hook, so drawing stays the same and the tests read the counters after a
 * synchronous repaint.
 */
#include "framework/win/CommandBar.h"
#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MultiPaneStatusBar.h"
#include "framework/win/PaneContainer.h"
#include "framework/win/SplitterWindow.h"
#include "framework/win/UpdateUI.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Top-level frame that counts owner-draw requests reaching it and records the pane close command;
// everything else chains to CFrameWindowImpl.
class CTestFrame : public CFrameWindowImpl {
    DECLARE_WND_CLASS("GpTestFrame")
public:
    int drawItems = 0; // owner-draw requests that reached the frame
    int closeCommands = 0;
    HWND closedPane = nullptr;

    BEGIN_MSG_MAP(CTestFrame)
    MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
    COMMAND_ID_HANDLER(CPaneContainer::kCloseCommand, OnPaneClose)
    CHAIN_MSG_MAP(CFrameWindowImpl)
    END_MSG_MAP()

    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&) {
        ++drawItems;
        // 77 is a marker: a test that sees 77 come back knows the request climbed all the way to
        // the frame rather than being answered lower down.
        return 77;
    }
    LRESULT OnPaneClose(WORD, WORD, HWND control, bool&) {
        ++closeCommands;
        // The command's control handle is the pane that sent it, which the close-button test
        // compares with the pane's own handle.
        closedPane = control;
        return 0;
    }
};

// A control of a pane that draws and colours itself from reflected messages.
class CSelfDrawnControl : public CWindowImpl {
    DECLARE_WND_CLASS("GpTestSelfDrawn")
public:
    int draws = 0;
    int measures = 0;
    // The colour handler hands back this handle, so a test can compare the result with it by
    // identity.
    HBRUSH brush = ::GetSysColorBrush(COLOR_INFOBK);

    BEGIN_MSG_MAP(CSelfDrawnControl)
    MESSAGE_HANDLER(Reflected(WM_DRAWITEM), OnDrawItem)
    MESSAGE_HANDLER(Reflected(WM_MEASUREITEM), OnMeasureItem)
    MESSAGE_HANDLER(Reflected(WM_CTLCOLORSTATIC), OnColor)
    END_MSG_MAP()

    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&) {
        ++draws;
        return TRUE;
    }
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool&) {
        ++measures;
        // 23 is a marker the routing test reads back from the struct to prove this control did the
        // measuring.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 23;
        return TRUE;
    }
    LRESULT OnColor(UINT, WPARAM, LPARAM, bool&) { return reinterpret_cast<LRESULT>(brush); }
};

// Splitter that records each bar rectangle passed to its draw hook; with a 4-pixel bar at position
// 150 it records left 150 and right 154.
class CLookSplitter : public CSplitterWindow {
public:
    using CSplitterWindow::CSplitterWindow;
    int bars = 0;
    RECT lastBar = {};

protected:
    void DrawSplitterBar(HDC dc, const RECT& bar) override {
        ++bars;
        lastBar = bar;
        // Calling the base keeps the bar painted as usual, so the screenshot shows the real look.
        CSplitterWindow::DrawSplitterBar(dc, bar);
    }
};

// Pane that records how often its title strip is drawn, the text rectangle TitleTextRect gives for
// it, and the item-stage draws of its close button.
class CLookPane : public CPaneContainer {
public:
    int titles = 0;
    int closeItemDraws = 0;
    RECT textRect = {};

protected:
    void DrawTitle(HDC dc, const RECT& title) override {
        ++titles;
        textRect = TitleTextRect(title);
        CPaneContainer::DrawTitle(dc, title);
    }
    LRESULT OnCloseButtonDraw(NMTBCUSTOMDRAW& draw) override {
        // Only the item stage is counted, so the number is per button drawn, not per whole-control
        // notification.
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            ++closeItemDraws;
        return CPaneContainer::OnCloseButtonDraw(draw);
    }
};

class CLookCommandBar : public CCommandBar {
public:
    int itemDraws = 0;

protected:
    // Answering CDRF_NOTIFYITEMDRAW at the prepaint stage is what makes the toolbar send
    // item-stage notifications at all; without it itemDraws would stay 0.
    LRESULT OnCustomDraw(NMTBCUSTOMDRAW& draw) override {
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            ++itemDraws;
        return CDRF_DODEFAULT;
    }
};

// Dispatches everything already queued without waiting, and returns once the queue is empty.
void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Leaves a picture of a window on screen in screenshots/ of the build tree, for review.
void SaveScreenshot(HWND hwnd, const char* name) {
    // The picture is copied from the screen at the window's position, so whatever covers the
    // window is captured too.
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    int width = rc.right - rc.left;
    int height = rc.bottom - rc.top;
    // A window with no area produces no file.
    if (width <= 0 || height <= 0)
        return;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height makes the DIB bottom-up, the row order a BMP file stores, so the bits can
    // be written out unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(memory, old);
    // BMP rows are padded to a multiple of 4 bytes: width 601 gives 1803 bytes, rounded up by
    // (1803 + 3) / 4 * 4 to 1804; width 600 gives 1800, already aligned.
    DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42; // "BM"
    // Pixels start right after the two headers; a 24-bit image has no colour table between them.
    header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
    header.bfSize = header.bfOffBits + imageSize;
    ::CreateDirectoryA("screenshots", nullptr);
    std::string path = std::string("screenshots\\") + name;
    // If the file cannot be opened nothing is written, but the GDI objects below are still
    // released.
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&header, sizeof(header), 1, file);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, file);
        std::fwrite(bits, imageSize, 1, file);
        std::fclose(file);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// Invalidates and erases the window and all its children and paints them at once, so the paint
// hooks have run by the time the call returns; Pump then handles anything painting posted.
void Repaint(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
}

// Makes a visible STATIC child with the given control id; its 10x10 size is replaced once its
// owner lays it out.
HWND MakeChild(HWND parent, int id) {
    return ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), nullptr);
}

// The child's rectangle in its parent's client coordinates, the frame the layout checks compare
// against.
RECT RectIn(HWND child) {
    return CWindow(child).GetRectInParent();
}

class FrameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rebar needs the cool classes; toolbar and status bar need the bar classes.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        RECT rc = {0, 0, 600, 400};
        // WS_CLIPCHILDREN keeps the frame's own painting off its children; the frame stays hidden
        // until a test shows it.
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
    // A 4-pixel bar; the drag below shows the last value is the least width the second pane keeps.
    splitter.SetMetrics(SplitterMetrics{4, 50, 60});
    splitter.SetPanes(left, right);
    frame.ShowWindow(SW_SHOWNORMAL);
    ::MoveWindow(splitter, 0, 0, 400, 300, TRUE);
    splitter.SetSplitterPos(100);
    // Position 100 ends the first pane at 100; the second starts after the 4-pixel bar, at 104.
    EXPECT_EQ(RectIn(left).right, 100);
    EXPECT_EQ(RectIn(right).left, 104);
    EXPECT_EQ(RectIn(right).right, 400);

    // Grab the bar two pixels into it and drag far to the right: the second pane keeps 60.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 50));
    // Grabbed 2 pixels into the bar (102 against 100), a move to 390 asks for position 388, which
    // is clamped to 400 - 4 - 60 = 336.
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(390, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(390, 50));
    EXPECT_EQ(splitter.GetSplitterPos(), 400 - 4 - 60);
    EXPECT_EQ(RectIn(right).right - RectIn(right).left, 60);

    // A press beside the bar drags nothing.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 50));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 50));
    EXPECT_EQ(splitter.GetSplitterPos(), 336);

    // Keeping only pane 1, the second, hides the first and gives the second the full 400 pixels;
    // kBothPanes brings the first back.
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
    // Pane ids 189 and 190 are what SetPaneText and GetPaneText take, not positions; the first
    // pane is 380 wide, its right edge read back below.
    ASSERT_TRUE(status.Create(frame, 59393, true, "Ready"));
    status.SetPanes({189, 190}, {380, 0});
    // The frame lays out only the windows stored in these members: status bar at the bottom,
    // client view in the room left between the bars.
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
    // View and status bar meet with no gap, and the view spans the full client width.
    EXPECT_EQ(view.bottom, bar.top);
    EXPECT_EQ(view.right - view.left, client.right - client.left);
    // Inside the pane the client starts below the title strip and reaches the pane's bottom.
    EXPECT_EQ(RectIn(inner).top, pane.TitleHeight());
    EXPECT_EQ(RectIn(inner).bottom, view.bottom - view.top);

    ASSERT_TRUE(status.SetPaneText(190, "Updating: 1 In queue: 0"));
    EXPECT_EQ(status.GetPaneText(190), "Updating: 1 In queue: 0");
    // An id that names no pane is refused rather than written to some part.
    EXPECT_FALSE(status.SetPaneText(77, "no such pane"));
    int edges[2] = {};
    // SB_GETPARTS returns the number of parts and fills the right edge of each.
    ASSERT_EQ(status.SendMessage(SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    EXPECT_EQ(edges[0], 380);

    // A hidden status bar gives its room to the view.
    status.ShowWindow(SW_HIDE);
    frame.UpdateLayout();
    // client was read before hiding, and hiding a child does not change the frame's client area,
    // so it is still the bottom to compare with.
    EXPECT_EQ(RectIn(pane).bottom, client.bottom);
}

TEST_F(FrameLayerTest, UpdateUiReachesToolbarButtons) {
    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | TBSTYLE_FLAT, 0, 0,
                                     100, 30, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {};
    buttons[0].idCommand = 100;
    buttons[0].fsState = TBSTATE_ENABLED;
    // Only button 100 is a check button, so it can show the checked state set below.
    buttons[0].fsStyle = BTNS_CHECK;
    buttons[1].idCommand = 200;
    buttons[1].fsState = TBSTATE_ENABLED;
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));

    CUpdateUI ui;
    // Commands must be registered before their state is set; 300 is registered but has no button
    // on this toolbar.
    ui.UIAddCommands({100, 200, 300});
    ui.UIAddToolBar(toolbar);
    ui.UISetCheck(100, true);
    ui.UIEnable(200, false);
    ui.UIEnable(300, false); // not on this toolbar: skipped
    // State is only pushed to the toolbar here, so the checks follow UIUpdate.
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

TEST_F(FrameLayerTest, ProportionalSplitterKeepsItsShare) {
    CSplitterWindow splitter(SplitOrientation::LeftRight);
    ASSERT_TRUE(splitter.Create(frame));
    HWND left = MakeChild(splitter, 1);
    HWND right = MakeChild(splitter, 2);
    // A 4-pixel bar with both panes kept at least 20 wide.
    splitter.SetMetrics(SplitterMetrics{4, 20, 20});
    splitter.SetPanes(left, right);
    ::MoveWindow(splitter, 0, 0, 400, 300, TRUE);
    splitter.SetSplitterPos(100);

    // Pixels by default.
    ::MoveWindow(splitter, 0, 0, 500, 300, TRUE);
    // By default the position stays in pixels when the splitter grows.
    EXPECT_EQ(splitter.GetSplitterPos(), 100);

    // Proportional: the share seen when it was switched on (100 of 500) is kept, and a trip
    // through a tiny size does not wear it down.
    splitter.SetProportional(true);
    ::MoveWindow(splitter, 0, 0, 1000, 300, TRUE);
    // The share taken at 500 wide is 100 / 500 = 0.2, so 1000 wide gives 200.
    EXPECT_EQ(splitter.GetSplitterPos(), 200);
    EXPECT_EQ(RectIn(left).right, 200);
    ::MoveWindow(splitter, 0, 0, 60, 300, TRUE);
    // 0.2 of 60 is 12, below the first pane's least width of 20, so the bar stops at 20.
    EXPECT_EQ(splitter.GetSplitterPos(), 20);
    ::MoveWindow(splitter, 0, 0, 250, 300, TRUE);
    // The kept share is still 0.2, not 20 / 60, so 250 wide gives 50.
    EXPECT_EQ(splitter.GetSplitterPos(), 50);

    // A drag chooses a new share.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 50));
    // Grabbed 1 pixel into the bar at 50, a move to 126 puts it at 125, making the share 125 / 250
    // = 0.5.
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(126, 50));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(126, 50));
    EXPECT_EQ(splitter.GetSplitterPos(), 125);
    ::MoveWindow(splitter, 0, 0, 500, 300, TRUE);
    // 0.5 of 500 is 250.
    EXPECT_EQ(splitter.GetSplitterPos(), 250);
}

TEST_F(FrameLayerTest, DrawMeasureAndColourOfPanesReachTheirControls) {
    CSplitterWindow splitter;
    ASSERT_TRUE(splitter.Create(frame));
    CPaneContainer pane;
    ASSERT_TRUE(pane.Create(splitter, "Items"));
    CSelfDrawnControl inSplitter, inPane;
    RECT rc = {0, 0, 50, 50};
    // Ids 41 and 42 are how the routes below name each control to its holder.
    ASSERT_TRUE(inSplitter.Create(splitter, rc, nullptr, WS_CHILD | WS_VISIBLE, 0, 41));
    ASSERT_TRUE(inPane.Create(pane, rc, nullptr, WS_CHILD | WS_VISIBLE, 0, 42));
    pane.SetClient(inPane);
    splitter.SetPanes(inSplitter, pane);
    // A STATIC made by MakeChild, with no reflected handlers, under id 43.
    HWND plain = MakeChild(pane, 43); // a control that handles nothing reflected

    struct Route {
        HWND holder;
        CSelfDrawnControl* control;
        UINT id;
    } routes[] = {{splitter, &inSplitter, 41}, {pane, &inPane, 42}};
    for (const Route& r : routes) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = r.id;
        // The draw request names its control both by id and by window handle.
        draw.hwndItem = *r.control;
        EXPECT_EQ(::SendMessageA(r.holder, WM_DRAWITEM, r.id, reinterpret_cast<LPARAM>(&draw)),
                  TRUE);
        EXPECT_EQ(r.control->draws, 1);

        // The measure request carries no window handle, only the id.
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = r.id;
        ::SendMessageA(r.holder, WM_MEASUREITEM, r.id, reinterpret_cast<LPARAM>(&measure));
        EXPECT_EQ(r.control->measures, 1);
        EXPECT_EQ(measure.itemHeight, 23u);

        HDC dc = ::GetDC(*r.control);
        // The colour request names the control by its handle in lParam, and the answer is the
        // brush the control returns.
        EXPECT_EQ(::SendMessageA(r.holder, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(r.control->m_hWnd)),
                  reinterpret_cast<LRESULT>(r.control->brush));
        ::ReleaseDC(*r.control, dc);
    }
    // None of the requests answered by the controls went on to the frame.
    EXPECT_EQ(frame.drawItems, 0);

    // A control that does not draw itself: the request goes up to the frame, through both.
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_STATIC;
    draw.CtlID = 43;
    draw.hwndItem = plain;
    // The plain child handles nothing reflected, so the pane passes the request to the splitter,
    // which passes it to the frame, whose marker 77 comes back.
    EXPECT_EQ(::SendMessageA(pane, WM_DRAWITEM, 43, reinterpret_cast<LPARAM>(&draw)), 77);
    EXPECT_EQ(frame.drawItems, 1);

    // On its way up a request is offered to no other control: a window higher up with a child
    // of the same id does not measure for the pane's control.
    CSelfDrawnControl decoy;
    // A hidden control under the splitter with the same id 43 as the plain child of the pane.
    ASSERT_TRUE(decoy.Create(splitter, rc, nullptr, WS_CHILD, 0, 43));
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_STATIC;
    measure.CtlID = 43;
    ::SendMessageA(pane, WM_MEASUREITEM, 43, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(decoy.measures, 0);
    // Nothing set the height, so it keeps the 0 it was initialised with.
    EXPECT_EQ(measure.itemHeight, 0u);
}

TEST_F(FrameLayerTest, PaintHooksDrawBarTitleCloseButtonAndMenuBar) {
    frame.ShowWindow(SW_SHOWNORMAL);
    CLookSplitter splitter(SplitOrientation::LeftRight);
    ASSERT_TRUE(splitter.Create(frame));
    CLookPane pane;
    ASSERT_TRUE(pane.Create(splitter, "Feeds"));
    HWND right = MakeChild(splitter, 2);
    pane.SetClient(MakeChild(pane, 3));
    splitter.SetPanes(pane, right);
    ::MoveWindow(splitter, 0, 60, 400, 300, TRUE); // below the rebar made later
    // The pane is the left pane, so it is 150 wide and the bar covers 150 to 154.
    splitter.SetSplitterPos(150);
    ASSERT_TRUE(pane.SetCloseButton(true));
    Repaint(frame);
    EXPECT_GE(splitter.bars, 1);
    EXPECT_EQ(splitter.lastBar.left, 150);
    EXPECT_EQ(splitter.lastBar.right, 154);
    EXPECT_GE(pane.titles, 1);
    // The title text starts 4 pixels into the strip.
    EXPECT_EQ(pane.textRect.left, 4);
    EXPECT_EQ(pane.textRect.right, 150 - 21); // room for the close button
    EXPECT_GE(pane.closeItemDraws, 1);

    // The close button sits at the right of the title strip and tells the frame.
    RECT bar = CWindow(pane.GetCloseButtonBar()).GetRectInParent();
    EXPECT_LE(bar.right, 150);
    EXPECT_GT(bar.left, 150 - 21 - 1);
    EXPECT_LE(bar.bottom, pane.TitleHeight());
    RECT button = {};
    ::SendMessageA(pane.GetCloseButtonBar(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    // Presses the middle of button 0, the close button, so the toolbar turns the click into a
    // command.
    LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ::SendMessageA(pane.GetCloseButtonBar(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(pane.GetCloseButtonBar(), WM_LBUTTONUP, 0, at);
    // The click may reach the frame as a posted message, so the queue is drained before checking.
    Pump();
    EXPECT_EQ(frame.closeCommands, 1);
    EXPECT_EQ(frame.closedPane, pane.m_hWnd);

    // Without the button the title takes the whole strip.
    ASSERT_TRUE(pane.SetCloseButton(false));
    // Only the pane needs repainting for its title rectangle to be recomputed.
    Repaint(pane);
    // With no button only the 4-pixel margin is kept at the right: 150 - 4 = 146.
    EXPECT_EQ(pane.textRect.right, 150 - 4);

    frame.CreateSimpleReBar();
    CLookCommandBar bar2;
    ASSERT_TRUE(bar2.Create(frame.m_hWndReBar, frame));
    HMENU menu = ::CreateMenu();
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), "&File");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), "&View");
    // The top-level menu has two popup items, File and View, which the command bar shows as
    // buttons.
    ASSERT_TRUE(bar2.AttachMenu(menu));
    frame.AddReBarBand(bar2, false, true);
    // The close button is turned back on so the screenshot shows it.
    ASSERT_TRUE(pane.SetCloseButton(true));
    Repaint(frame);
    // Each of the two menu items is drawn at least once through the item stage.
    EXPECT_GE(bar2.itemDraws, 2);
    SaveScreenshot(frame, "frame-panes.bmp");
}
