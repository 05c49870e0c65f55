#pragma once
// The "Plugins" menu: one entry per loaded plug-in (commands 50100 and up, at most 99, in the
// order of their names); the "No Plugins Availible" placeholder goes once one is listed.
#include <windows.h>

// The popup of a menu bar that holds the command, or null.
HMENU FindPopupHolding(HMENU menuBar, UINT command);
// Fills the popup that holds the placeholder from the plug-in host's table.
void FillPluginsMenu(HMENU menuBar);
