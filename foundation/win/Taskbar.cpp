/*
 * Finds the screen edge the taskbar sits on and moves a window into the matching corner of that
 * monitor's work area, using the shell's taskbar rectangle and the nearest monitor's work area.
 */
#include "foundation/win/Taskbar.h"

#include <shellapi.h>

bool GetMonitorWorkArea(const RECT& rect, RECT& workArea) {
    HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoA(monitor, &info))
        return false;
    workArea = info.rcWork;
    return true;
}

int TaskbarEdgeOf(const RECT& taskbar, const RECT& workArea) {
    LONG width = taskbar.right - taskbar.left;
    LONG height = taskbar.bottom - taskbar.top;
    // Taller than wide means a vertical bar. Work area {0,0,1920,1040} with taskbar
    // {0,1040,1920,1080} is horizontal, and 1040 < 1080 gives the bottom.
    if (width < height)
        return workArea.right < taskbar.right ? TaskbarRight : TaskbarLeft;
    return workArea.bottom < taskbar.bottom ? TaskbarBottom : TaskbarTop;
}

bool GetTaskbarEdge(RECT& workArea, int& edge) {
    APPBARDATA data{};
    data.cbSize = sizeof data;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data))
        return false;
    if (!GetMonitorWorkArea(data.rc, workArea))
        return false;
    edge = TaskbarEdgeOf(data.rc, workArea);
    return true;
}

bool PlaceNearTaskbar(HWND window, bool show, bool fitHeight) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    const UINT showFlag = show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    RECT work;
    int edge = 0;
    // Without a taskbar position the window is only shown or hidden in place, and the call still
    // succeeds.
    if (!GetTaskbarEdge(work, edge)) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | showFlag);
        return true;
    }
    RECT rect;
    GetWindowRect(window, &rect);
    LONG width = rect.right - rect.left;
    LONG height = rect.bottom - rect.top;
    if (fitHeight && height > work.bottom - work.top)
        height = work.bottom - work.top;
    // A 300x200 window beside a bottom taskbar with work area {0,0,1920,1040} goes to 1620,840.
    LONG x = edge == TaskbarLeft ? work.left : work.right - width;
    LONG y = edge == TaskbarTop ? work.top : work.bottom - height;
    SetWindowPos(window, nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | showFlag);
    return true;
}
