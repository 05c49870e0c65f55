/*
 * Finds the popup holding the first service command anywhere in a menu tree. It replaces that
 * popup's greyed placeholder with one entry per script, up to the size of the command range.
 */
#include "mainwindow/win/ServicesMenu.h"

#include "controls/MenuText.h"
#include "resources/CommandIds.h"

#include <algorithm>

// Searches depth-first: a popup's own items are checked in order, and each submenu is searched as
// soon as it is met, so the first match in menu order wins.
HMENU FindPopupWithItem(HMENU menu, UINT command) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (!sub && ::GetMenuItemID(menu, i) == command)
            return menu;
        if (sub) {
            if (HMENU found = FindPopupWithItem(sub, command))
                return found;
        }
    }
    return nullptr;
}

void FillServicesMenu(HMENU menu, const CScriptList& scripts) {
    HMENU popup = FindPopupWithItem(menu, ID_SERVICE_FIRST);
    if (!popup || scripts.GetCount() == 0)
        return;
    // The first script has the placeholder's id; only the greyed placeholder is replaced.
    if (::GetMenuItemID(popup, 0) != ID_SERVICE_FIRST ||
        !(::GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED))
        return;
    // For example, 250 scripts give 200 entries. They are inserted from position 1, so the
    // placeholder stays in front until it is deleted at the end.
    const int count = std::min(scripts.GetCount(), kServiceMenuEntries);
    for (int i = 0; i < count; ++i)
        ::InsertMenuA(popup, static_cast<UINT>(i + 1), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(ID_SERVICE_FIRST + i),
                      LiteralMenuText(scripts.GetFiles()[static_cast<size_t>(i)].title).c_str());
    ::DeleteMenu(popup, 0, MF_BYPOSITION);
}
