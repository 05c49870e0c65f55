#pragma once
// Screenshots of test windows for review by eye (never assertions): a window's screen area,
// or its own painting through WM_PRINT, written as PNG under build/<tree>/screenshots/.
#include <windows.h>

#include <string>

// The window's rectangle as the screen shows it now (it must be visible and on top).
bool SaveScreenShot(HWND window, const std::string& name);
// A rectangle of the screen.
bool SaveScreenArea(const RECT& area, const std::string& name);
// The window painted into a bitmap through WM_PRINT (works for hidden windows too).
bool SavePrintedWindow(HWND window, const std::string& name);
// Pixels of a window printed through WM_PRINT, as 0x00RRGGBB rows; for checks on drawing.
bool PrintWindowPixels(HWND window, int& width, int& height, std::string& pixels);
