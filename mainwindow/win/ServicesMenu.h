#pragma once
// The "Services" submenus (File > New, the toolbar's New drop-down, the group menu's New):
// one entry per search script, commands 40800 and up, in place of the greyed placeholder.
#include "columns/ScriptList.h"

#include <windows.h>

// Commands 40800 to 40999.
constexpr int kServiceMenuEntries = 200;

// The popup anywhere in the menu whose own item (not a submenu's) has the command, or null.
HMENU FindPopupWithItem(HMENU menu, UINT command);
// Lists the scripts in the menu's "Services" popup from position 1 and then deletes the
// placeholder at position 0; nothing changes without scripts or placeholder (a filled menu).
void FillServicesMenu(HMENU menu, const CScriptList& scripts);
