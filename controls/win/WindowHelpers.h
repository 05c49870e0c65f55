#pragma once
// Small window routines shared by the main frame and the blog editor.
#include <windows.h>
#include <commctrl.h>

#include <string>

// Applies a saved placement only when its normal rectangle is not empty and lies at least in
// part on the primary screen; otherwise leaves the window alone and returns false.
bool RestoreWindowPlacement(const WINDOWPLACEMENT& saved, HWND window);
// The test behind it: a rectangle that is not empty and meets (0, 0, screen).
bool IsPlacementOnScreen(const RECT& normal, SIZE screen);

// Shows a text beside a toolbar button's image (auto-sized, text shown).
void SetToolbarButtonText(HWND toolbar, int commandId, const std::string& text);

// Answers a tool tip's text request with the interface text of the command id (at most 79
// characters); an empty tip for id 0 and for tools identified by a window handle.
void OnToolTipGetDispInfo(NMTTDISPINFOA* request);

// Removes the grippers of every band of the rebar that holds `child`.
void LockRebarBands(HWND child);
