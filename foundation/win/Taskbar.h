#pragma once
// Placing a window next to the taskbar (Win32 only).
#include <windows.h>

enum TaskbarEdge { TaskbarBottom = 1, TaskbarTop = 2, TaskbarLeft = 3, TaskbarRight = 4 };

// The work area of the monitor nearest the rectangle.
bool GetMonitorWorkArea(const RECT& rect, RECT& workArea);
// The work area of the taskbar's monitor and the edge the taskbar sits on.
bool GetTaskbarEdge(RECT& workArea, int& edge);
// The edge for a taskbar rectangle and the work area of its monitor.
int TaskbarEdgeOf(const RECT& taskbar, const RECT& workArea);
// Moves the window, keeping its size (its height cut to the work area when fitHeight is
// set), into the work-area corner next to the taskbar, without activation, redraw or z-order
// change, and shows or hides it. False (last error ERROR_INVALID_WINDOW_HANDLE) for an
// invalid window.
bool PlaceNearTaskbar(HWND window, bool show, bool fitHeight);
