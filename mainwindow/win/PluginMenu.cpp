/*
 * Finds the popup of a menu bar that holds the placeholder command and appends the plug-in host's
 * entries to it. The placeholder is deleted only when at least one entry was added.
 */
#include "mainwindow/win/PluginMenu.h"

#include "columns/PluginHost.h"
#include "resources/CommandIds.h"

HMENU FindPopupHolding(HMENU menuBar, UINT command) {
    const int count = ::GetMenuItemCount(menuBar);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(menuBar, i);
        // GetMenuState gives (UINT)-1 when the popup does not hold the command.
        if (popup && ::GetMenuState(popup, command, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return popup;
    }
    return nullptr;
}

void FillPluginsMenu(HMENU menuBar) {
    HMENU popup = FindPopupHolding(menuBar, ID_PLUGINS_NONE);
    if (!popup)
        return;
    const auto entries = g_PluginHost.GetMenuEntries();
    for (const auto& [command, text] : entries)
        ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(command), text.c_str());
    if (!entries.empty())
        ::DeleteMenu(popup, ID_PLUGINS_NONE, MF_BYCOMMAND);
}
