// The "Plugins" menu filled from the plug-in host: the test libraries listed by name order
// under their menu texts (or names), the placeholder removed; an empty table keeps it.
#include "columns/PluginHost.h"
#include "mainwindow/win/PluginMenu.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A bar with "File" and "Plugins" popups, as the frame's menu resource has them.
HMENU MakeMenuBar() {
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuA(file, MF_STRING, 100, "Exit");
    HMENU plugins = ::CreatePopupMenu();
    ::AppendMenuA(plugins, MF_STRING | MF_GRAYED, ID_PLUGINS_NONE, "No Plugins Availible");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(plugins), "Plugins");
    return bar;
}

std::string Items(HMENU popup) {
    std::string out;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        char text[128] = "";
        ::GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
        out += std::to_string(::GetMenuItemID(popup, i)) + " " + text + ";";
    }
    return out;
}

} // namespace

TEST(PluginMenu, ListsThePluginsOrKeepsThePlaceholder) {
    g_PluginHost.Clear();
    HMENU bar = MakeMenuBar();
    FillPluginsMenu(bar);
    HMENU plugins = FindPopupHolding(bar, ID_PLUGINS_NONE);
    ASSERT_NE(plugins, nullptr);
    EXPECT_EQ(Items(plugins), "50199 No Plugins Availible;");
    ::DestroyMenu(bar);

    g_PluginHost.LoadAll(GP_TEST_PLUGIN_FOLDER);
    bar = MakeMenuBar();
    plugins = ::GetSubMenu(bar, 1);
    FillPluginsMenu(bar);
    EXPECT_EQ(Items(plugins), "50100 Alpha Feed;50101 Beta;");
    EXPECT_EQ(FindPopupHolding(bar, ID_PLUGINS_NONE), nullptr);
    ::DestroyMenu(bar);
    g_PluginHost.Clear();
}
