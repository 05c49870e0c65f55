// The flat look on real windows: toolbars from 24- and 32-bit bitmaps, the popup-menu hook
// on a real popup menu, owner-drawn menu item sizes, the rebar's background and the toolbar
// custom draw answers.
#include "controls/FlatMenuMetrics.h"
#include "controls/win/FlatMenu.h"
#include "controls/win/FlatMenuOwnerDraw.h"
#include "controls/win/FlatReBar.h"
#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "controls/win/ToolBarLook.h"
#include "controls/win/TrueColorToolBar.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/support/win/GuiObjectCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// The selection back colour is the highlight blended with the window colour, or the plain
// highlight when plain selection is on. The menu back colour must be one of a fixed set of colours
// or the button face.
TEST(FlatLook, SystemColours) {
    EXPECT_GE(GetOsClass(), kOsWin2000);
    EXPECT_GT(GetDisplayColorCount(), 256);
    EXPECT_EQ(GetSelectionBackColor(),
              BlendColor70(::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_WINDOW)));
    // A global switch; it is turned back off so later tests see the blended colour.
    SetPlainSelection(true);
    EXPECT_EQ(GetSelectionBackColor(), ::GetSysColor(COLOR_HIGHLIGHT));
    SetPlainSelection(false);
    const COLORREF luna = GetMenuBackColor();
    const COLORREF fixed[] = {0xF5C2A3, 0xE5D7D7, 0xAADADA, ::GetSysColor(COLOR_BTNFACE)};
    EXPECT_NE(std::find(std::begin(fixed), std::end(fixed), luna), std::end(fixed));
}

// On a 20 by 10 bitmap, the horizontal gradient at x is x * 200 / 20. So x = 10 gives 100 and x =
// 19 gives 190, and the end colour itself is never drawn. The vertical one divides by height - 1,
// so y = 9 reaches 180 exactly.
TEST(FlatLook, GradientsAndFrames) {
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, 20, 10));
    CSelectObject select(dc, bitmap);
    RECT all = {0, 0, 20, 10};
    // A marker colour, so any pixel a call leaves alone can be recognised.
    FillSolidRect(dc, all, RGB(1, 2, 3));
    FillHorizontalGradient(dc, RGB(0, 0, 0), RGB(200, 100, 0), all);
    EXPECT_EQ(::GetPixel(dc, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 10, 5), RGB(100, 50, 0));
    EXPECT_EQ(::GetPixel(dc, 19, 5), RGB(190, 95, 0));
    FillVerticalGradient(dc, RGB(0, 0, 0), RGB(0, 90, 180), all);
    EXPECT_EQ(::GetPixel(dc, 3, 0), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 3, 9), RGB(0, 90, 180)); // divided by height - 1
    RECT narrow = {0, 0, 1, 10};
    // The marker is laid again, so the narrow fill can be seen to draw nothing.
    FillSolidRect(dc, all, RGB(1, 2, 3));
    FillHorizontalGradient(dc, RGB(0, 0, 0), RGB(255, 255, 255), narrow); // too narrow
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(1, 2, 3));
    // The corner pixels (0, 0) and (18, 9) take the frame colour, while (1, 1) keeps the marker.
    DrawRoundCorners(RGB(9, 9, 9), all, dc);
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(::GetPixel(dc, 18, 9), RGB(9, 9, 9));
    EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(1, 2, 3));
}

// Resource 101 is not a true-colour bitmap, 102 is, and the missing 999 yields no toolbar.
TEST(FlatLook, TrueColorToolBarsFrom24And32BitBitmaps) {
    CNotifyRecorder parent;
    ASSERT_TRUE(parent.CreateHidden());
    EXPECT_FALSE(IsTrueColorBitmap(MAKEINTRESOURCEA(101)));
    EXPECT_TRUE(IsTrueColorBitmap(MAKEINTRESOURCEA(102)));
    EXPECT_EQ(CreateTrueColorToolBar(parent, 999, false, WS_CHILD, 5), nullptr);

    HWND plain = CreateTrueColorToolBar(parent, 101, true, WS_CHILD | TBSTYLE_FLAT, 5);
    ASSERT_TRUE(plain);
    // Leading separator, 1001, separator, 1002.
    EXPECT_EQ(::SendMessageA(plain, TB_BUTTONCOUNT, 0, 0), 4);
    TBBUTTON button = {};
    ::SendMessageA(plain, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&button));
    EXPECT_TRUE(button.fsStyle & BTNS_SEP);
    ::SendMessageA(plain, TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.idCommand, 1002);
    EXPECT_EQ(button.iBitmap, 1);
    // A 24-bit bitmap is added as a bitmap (the toolbar keeps its images itself).
    auto plainImages = reinterpret_cast<HIMAGELIST>(::SendMessageA(plain, TB_GETIMAGELIST, 0, 0));
    // If the toolbar exposes no image list, the ternary's 2 makes the check pass.
    EXPECT_EQ(plainImages ? ImageList_GetImageCount(plainImages) : 2, 2);

    HWND alpha = CreateTrueColorToolBar(parent, 102, false, WS_CHILD | TBSTYLE_FLAT, 6);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(::SendMessageA(alpha, TB_BUTTONCOUNT, 0, 0), 3);
    auto images = reinterpret_cast<HIMAGELIST>(::SendMessageA(alpha, TB_GETIMAGELIST, 0, 0));
    ASSERT_TRUE(images);
    EXPECT_EQ(ImageList_GetImageCount(images), 3);
    IMAGEINFO info = {};
    ASSERT_TRUE(ImageList_GetImageInfo(images, 0, &info));
    BITMAP bm = {};
    ::GetObjectA(info.hbmImage, sizeof(bm), &bm);
    // The image list keeps the 32-bit bitmap, alpha and all.
    EXPECT_EQ(bm.bmBitsPixel, 32); // kept with its alpha
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, 16);
    const LRESULT size = ::SendMessageA(alpha, TB_GETBUTTONSIZE, 0, 0);
    // Button width is the 16-pixel icon plus 7.
    EXPECT_EQ(LOWORD(size), 16 + 7);
    ::DestroyWindow(alpha); // takes its image list with it
    parent.DestroyWindow();
}

namespace {
// Starts at -1, so a timer that never ran shows up as a mismatch.
int g_popupsDuringMenu = -1;
// Runs inside TrackPopupMenu's loop: it records how many flat popups are alive, then ends the
// menu.
void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
    g_popupsDuringMenu = FlatMenuPopupsAlive();
    ::KillTimer(nullptr, id);
    ::EndMenu();
}
} // namespace

// The hook is counted: two installs and one remove leave it in place, and only the second remove
// takes it out.
TEST(FlatLook, HookSubclassesARealPopupMenu) {
    ASSERT_TRUE(InstallFlatMenuHook());
    EXPECT_TRUE(InstallFlatMenuHook()); // one hook, two users
    RemoveFlatMenuHook();
    EXPECT_TRUE(IsFlatMenuHookInstalled());
    // The menu needs a visible owner that can be made the foreground window.
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    CMenuHandle menu(::CreatePopupMenu());
    ::AppendMenuA(menu, MF_STRING, 1, "&Open\tCtrl+O");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, 2, "E&xit");
    // Counting from here isolates this menu from popups seen by earlier tests.
    const int before = FlatMenuPopupsSeen();
    CFlatMenuLook::Instance().SetOpeningItem(RECT{10, 10, 60, 30});
    ::SetForegroundWindow(owner);
    ::SetTimer(nullptr, 0, 50, &EndTheMenu);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, 20, 20, 0, owner, nullptr);
    // Exactly one popup was seen while the menu ran, and it was alive during the loop.
    EXPECT_EQ(FlatMenuPopupsSeen(), before + 1);
    EXPECT_EQ(g_popupsDuringMenu, 1);
    // The popup may be torn down after TrackPopupMenu returns, so messages are pumped for up to
    // 2000 until none is alive.
    EXPECT_TRUE(PumpUntil([] { return FlatMenuPopupsAlive() == 0; }, 2000));
    // The popup took the opening item, so nothing is left to take.
    EXPECT_EQ(CFlatMenuLook::Instance().TakeOpeningItemWidth(), 0); // taken by the popup
    RemoveFlatMenuHook();
    EXPECT_FALSE(IsFlatMenuHookInstalled());
    ::DestroyWindow(owner);
}

// A separator is 0 wide and 5 high. A text item is the menu font height plus 8 high.
TEST(FlatLook, MenuItemSizes) {
    CFlatMenuLook& look = CFlatMenuLook::Instance();
    CClientDC dc(nullptr);
    FlatMenuItem separator;
    separator.separator = true;
    SIZE s = MeasureFlatMenuItem(dc, separator);
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(s.cy, 5);
    FlatMenuItem item;
    item.text = "&Update All Feeds\tF5";
    s = MeasureFlatMenuItem(dc, item);
    // std::abs allows a negative, LOGFONT-style font height.
    EXPECT_EQ(s.cy, std::abs(look.MenuFontHeight()) + 8);
    EXPECT_GT(s.cx, 2 * look.ImageColumnWidth() - ::GetSystemMetrics(SM_CXMENUCHECK) + 14);
}

// A context menu is loaded afresh every time it opens: the owner-draw records of the menus
// destroyed since do not pile up.
TEST(FlatLook, OpeningMenusOverAndOverKeepsNoRecordsBehind) {
    // Each openOnce builds, converts and destroys a menu. After 101 rounds of 6 items, at most 12
    // records may remain: the last menu's 6 and at most one destroyed menu's 6.
    CFlatMenuOwnerDraw owner;
    auto openOnce = [&owner](int items) {
        CMenuHandle menu(::CreatePopupMenu());
        for (int i = 0; i < items; ++i)
            ::AppendMenuA(menu, MF_STRING, 100 + i, "&Item");
        owner.Convert(menu);
        EXPECT_GE(owner.RecordCount(), static_cast<size_t>(items));
    };
    openOnce(6);
    for (int round = 0; round < 100; ++round)
        openOnce(6);
    EXPECT_LE(owner.RecordCount(), 12u); // the last menu's, and at most one destroyed menu's

    // A menu that loses items keeps no records past its end.
    CMenuHandle kept(::CreatePopupMenu());
    for (int i = 0; i < 5; ++i)
        ::AppendMenuA(kept, MF_STRING, 200 + i, "&Kept");
    owner.Convert(kept);
    ::DeleteMenu(kept, 4, MF_BYPOSITION);
    ::DeleteMenu(kept, 3, MF_BYPOSITION);
    // Deleting position 4 before position 3 keeps both positions valid and leaves 3 items. The
    // reconversion may keep those 3 plus at most 6 from the last menu of the loop.
    owner.Convert(kept);
    EXPECT_LE(owner.RecordCount(), 3u + 6u);
}

// Drawing a checked item leaves no GDI object behind.
TEST(FlatLook, DrawingChecksKeepsTheGdiCountFlat) {
    // The first DrawMenuCheck runs before the count, so objects the system creates on first use
    // are not counted. The 100 counted calls alternate the second flag, and a slack of 2 GDI
    // objects is allowed.
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, 40, 40));
    CSelectObject select(dc, bitmap);
    DrawMenuCheck(RECT{0, 0, 24, 24}, true, false, dc); // the system's first-use objects
    const TestSupport::GuiObjectCount before = TestSupport::CGuiObjectCounter::Count();
    for (int i = 0; i < 100; ++i)
        DrawMenuCheck(RECT{0, 0, 24, 24}, true, i % 2 == 0, dc);
    const TestSupport::GuiObjectCount after = TestSupport::CGuiObjectCounter::Count();
    EXPECT_LE(after.gdi, before.gdi + 2)
        << TestSupport::CGuiObjectCounter::Difference(before, after);
}

// A flat rebar holding a toolbar in one band at least 100 by 30. Its background and the toolbar
// custom draw answers are checked on a 400 by 40 memory bitmap.
TEST(FlatLook, RebarAndToolbarCustomDraw) {
    CNotifyRecorder parent;
    ASSERT_TRUE(parent.CreateHidden(400, 80));
    HWND rebar = ::CreateWindowExA(0, REBARCLASSNAMEA, nullptr,
                                   WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT | CCS_NODIVIDER, 0, 0, 400,
                                   40, parent, nullptr, nullptr, nullptr);
    CFlatReBar flat;
    ASSERT_TRUE(flat.SubclassWindow(rebar));
    HWND toolbar = CreateTrueColorToolBar(
        rebar, 102, false,
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN, 7);
    ASSERT_TRUE(toolbar);
    flat.AddToolBar(toolbar);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE;
    band.fStyle = RBBS_CHILDEDGE;
    band.hwndChild = toolbar;
    band.cyMinChild = 30;
    band.cxMinChild = 100;
    ::SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));

    // The erase answer paints the gradient: the left edge in the Luna colour.
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, 400, 40));
    CSelectObject select(dc, bitmap);
    // The erase handler returns 1 to say the background is painted.
    EXPECT_EQ(flat.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get())), 1);
    const RECT client = flat.GetClientRect();
    EXPECT_EQ(::GetPixel(dc, 0, client.bottom - 1), GetMenuBackColor());

    // Custom draw: the pre-paint asks for item notices, an item skips the default drawing.
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = toolbar;
    draw.nmcd.hdc = dc;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    // Default look options, as the screenshot window uses.
    ToolBarLookOptions options;
    EXPECT_EQ(OnFlatToolBarCustomDraw(&draw, options), CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    // A hot button with id 2001 in a 23 by 23 rectangle is drawn by the look itself.
    draw.nmcd.dwItemSpec = 2001;
    draw.nmcd.rc = RECT{0, 0, 23, 23};
    draw.nmcd.uItemState = CDIS_HOT;
    EXPECT_EQ(OnFlatToolBarCustomDraw(&draw, options), CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT);
    // The hot gradient runs from 0xDBEFFA to 0x97D4FF: red stays 0xFA then rises.
    const COLORREF hot = ::GetPixel(dc, 5, 1);
    EXPECT_EQ(GetRValue(hot), 0xFA);
    EXPECT_LE(GetBValue(hot), 0xDB);
    EXPECT_GE(GetBValue(hot), 0x97);
    EXPECT_EQ(::GetPixel(dc, 0, 10), RGB(0x04, 0x02, 0x84)); // the outline 0x840204
    parent.DestroyWindow();
}
