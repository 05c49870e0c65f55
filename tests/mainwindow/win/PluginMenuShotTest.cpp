// The frame made beside the "Plugins" folder the build fills: its Plugins menu, opened from
// the command bar, lists the three plug-in libraries. The open menu is saved as a screenshot
// (screenshots/plugins-menu.bmp) for review.
#include "tests/mainwindow/win/FrameFixture.h"
#include "tests/mainwindow/win/ProgramDriver.h"

#include "mainwindow/win/PluginMenu.h"
#include "resources/CommandIds.h"
#include "resources/MainFrameIds.h"

#include <commctrl.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

std::atomic<bool> g_shotTaken{false};
std::string g_menuItems;

// Waits for the popup menu, notes its items, saves the frame with the menu, closes the menu.
void ShootOpenMenu(HWND frame) {
    HWND popup = nullptr;
    for (int i = 0; i < 400 && !popup; ++i) {
        HWND found = ::FindWindowA("#32768", nullptr);
        if (found && ::IsWindowVisible(found))
            popup = found;
        else
            ::Sleep(25);
    }
    if (!popup)
        return;
    ::Sleep(300); // let it paint
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        g_menuItems += std::to_string(::GetMenuItemID(menu, i)) + " " + text + ";";
    }
    ::CreateDirectoryA(GP_SHOT_DIR, nullptr);
    ProgramDriver::SaveWindowShot(frame, std::string(GP_SHOT_DIR) + "\\plugins-menu.bmp");
    g_shotTaken = true;
    ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageA(frame, WM_CANCELMODE, 0, 0);
}

class PluginMenuShot : public CFrameFixture {};

} // namespace

TEST_F(PluginMenuShot, PluginsMenuListsTheLibraries) {
    // The command bar has one button per top-level item of the frame's menu resource.
    HMENU resource = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(resource, nullptr);
    const int items = ::GetMenuItemCount(resource);
    int index = -1;
    for (int i = 0; i < items && index < 0; ++i)
        if (::GetSubMenu(resource, i) == FindPopupHolding(resource, ID_PLUGINS_NONE))
            index = i;
    ::DestroyMenu(resource);
    HWND rebar = ::FindWindowExA(frame, nullptr, REBARCLASSNAMEA, nullptr);
    ASSERT_NE(rebar, nullptr);
    // The command bar is the rebar's child 0xE801.
    HWND bar = ::GetDlgItem(rebar, 0xE801);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), items);
    ASSERT_GE(index, 0) << "no Plugins menu on the command bar";
    RECT rc = {};
    ::SendMessageA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    std::thread shooter(ShootOpenMenu, frame.m_hWnd);
    // The click opens the menu and returns when the shooter has closed it.
    ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    shooter.join();
    EXPECT_TRUE(g_shotTaken.load());
    EXPECT_EQ(g_menuItems, "50100 Heronslip Feed;50101 Quarrytab Feed;50102 Wrenfold Feed;");
}
