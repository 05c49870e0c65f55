// The main frame in the flat look: the rebar painted by the look, the toolbar answered by the
// flat custom draw, the splitters' bars in the Luna colour, and a menu of the command bar
// opening through the popup-menu hook. Screenshots of the frame, with a menu open and with
// toolbar buttons hot, checked and disabled, go to build/<tree>/screenshots/ for review.
#include "mainwindow/win/MainFrame.h"

#include "controls/win/FlatMenu.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"
#include "resources/MainFrameIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

void Pump(DWORD ms) {
    DWORD end = ::GetTickCount() + ms;
    MSG msg;
    do {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

int g_ticks = 0;
bool g_menuShot = false;
int g_popupsAlive = -1;
HWND g_frame = nullptr;
// Runs inside the command bar's menu loop: a picture of the frame with its menu open.
void CALLBACK ShootOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
    if (++g_ticks < 3)
        return;
    ::KillTimer(nullptr, id);
    g_popupsAlive = FlatMenuPopupsAlive();
    g_menuShot = SaveScreenArea(CWindow(g_frame).GetWindowRect(), "frame-menu-open");
    ::EndMenu();
}

class FrameLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        frame.SetDataFolder(data.Path());
        RECT rc = {0, 0, 763, 591};
        ASSERT_TRUE(
            frame.Create(nullptr, rc, "Glimmerpost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
        frame.ShowWindow(SW_SHOWNORMAL);
        ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        Pump(100);
    }
    void TearDown() override {
        if (frame.IsWindow())
            frame.DestroyWindow();
        Pump(20);
    }

    TestSupport::TempDir data;
    CMessageLoop loop;
    CMainFrame frame;
};

} // namespace

TEST_F(FrameLookTest, BarsTakeTheFlatLook) {
    // The rebar answers its erase with the look's gradient: the Luna colour at the left.
    ASSERT_TRUE(frame.m_hWndReBar);
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    RECT bar = CWindow(frame.m_hWndReBar).GetClientRect();
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, bar.right, bar.bottom));
    CSelectObject select(dc, bitmap);
    EXPECT_EQ(
        ::SendMessageA(frame.m_hWndReBar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 1);
    EXPECT_EQ(::GetPixel(dc, 0, bar.bottom - 1), GetMenuBackColor());

    // The toolbar's custom draw is answered by the look: item notices, drawn by it.
    HWND toolbar = ::GetDlgItem(frame.m_hWndReBar, ID_TOOLBAR);
    ASSERT_TRUE(toolbar);
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = toolbar;
    draw.nmcd.hdr.idFrom = ID_TOOLBAR;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc;
    EXPECT_EQ(::SendMessageA(frame, WM_NOTIFY, ID_TOOLBAR, reinterpret_cast<LPARAM>(&draw)),
              CDRF_NOTIFYITEMDRAW);

    // Toolbar states for the picture: one hot, one checked, one disabled.
    ::SendMessageA(toolbar, TB_SETHOTITEM, 1, 0);
    TBBUTTON button = {};
    ::SendMessageA(toolbar, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&button));
    ::SendMessageA(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(button.idCommand), TRUE);
    ::RedrawWindow(frame, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    Pump(100);
    EXPECT_TRUE(SaveScreenShot(frame, "frame-flat-look"));
}

TEST_F(FrameLookTest, CommandBarMenuOpensThroughTheHook) {
    HWND bar = ::GetDlgItem(frame.m_hWndReBar, 0xE801);
    ASSERT_TRUE(bar);
    auto* commandBar = dynamic_cast<CCommandBar*>(CWindowImpl::FromHandle(bar));
    ASSERT_TRUE(commandBar);
    const int seen = FlatMenuPopupsSeen();
    g_frame = frame;
    ::SetForegroundWindow(frame);
    ::SetTimer(nullptr, 0, 150, &ShootOpenMenu);
    commandBar->OpenMenu(0);
    EXPECT_GT(FlatMenuPopupsSeen(), seen);
    EXPECT_GE(g_popupsAlive, 1);
    EXPECT_TRUE(g_menuShot);

    // The popup's items were drawn flat and kept their texts.
    HMENU file = ::GetSubMenu(commandBar->GetMenu(), 0);
    ASSERT_TRUE(file);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ASSERT_TRUE(::GetMenuItemInfoA(file, 0, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    char text[64] = {};
    ::GetMenuStringA(file, 0, text, sizeof(text) - 1, MF_BYPOSITION);
    EXPECT_STREQ(text, "&New\tCtrl+N");
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoA(file, 0, TRUE, &info);
    measure.itemData = info.dwItemData;
    EXPECT_TRUE(::SendMessageA(frame, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    EXPECT_GT(measure.itemHeight, 8u);
    // Owner-drawn items leave mnemonics to the owner: "E&xit" is the last item of File.
    const int last = ::GetMenuItemCount(file) - 1;
    EXPECT_EQ(::SendMessageA(frame, WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP),
                             reinterpret_cast<LPARAM>(file)),
              MAKELRESULT(last, MNC_EXECUTE));
}
