#pragma once
// What the flat look reads from the system: the platform class, the display's colour count,
// the Luna colour (the visual-style colour the menus, bars and tabs are tinted with) and the
// selection background. Colours are COLORREF values.
#include "controls/LookColors.h"

#include <windows.h>

// The platform class (OsClass) of the running system.
OsClass GetOsClass();
// NUMCOLORS of the screen, 64000 when the display answers -1; read once.
int GetDisplayColorCount();
// Plain selections use the highlight colour as it is (process-wide, off at start).
void SetPlainSelection(bool plain);
COLORREF GetSelectionBackColor();
// The Luna colour: the menu colour on Windows 95 and NT 4, else the scheme colour that the
// blend of caption and window colours lands on, else the button face.
COLORREF GetMenuBackColor();
LunaTones GetCurrentLunaTones();
