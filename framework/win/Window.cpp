/*
 * Window calls that need buffers, coordinate mapping or several steps, each acting on the held
 * handle.
 */
#include "framework/win/Window.h"

#include <vector>

std::string CWindow::GetWindowText() const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    if (length <= 0)
        return std::string();
    // One more than the length for the terminator; the count actually copied, which may be
    // smaller, sets the string's size.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    int got = ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    return std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

RECT CWindow::GetClientRect() const {
    RECT rc = {0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

RECT CWindow::GetWindowRect() const {
    RECT rc = {0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

RECT CWindow::GetRectInParent() const {
    RECT rc = GetWindowRect();
    HWND parent = ::GetParent(m_hWnd);
    // GetParent also answers the owner of a top-level window, so only a child has its screen
    // rectangle mapped; passing two points converts both corners.
    if (parent && (GetStyle() & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool CWindow::CenterWindow(HWND over) const {
    if (!over)
        over = ::GetWindow(m_hWnd, GW_OWNER);
    RECT self = GetWindowRect();
    RECT area;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromWindow(over ? over : m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (monitor && ::GetMonitorInfoA(monitor, &info))
        area = info.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT target = area;
    if (over && ::IsWindowVisible(over) && !::IsIconic(over))
        ::GetWindowRect(over, &target);
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // Centre of the target less half the size: a 300-wide window over a target from 0 to 1000 gets
    // x = 500 - 150 = 350.
    int x = (target.left + target.right) / 2 - width / 2;
    int y = (target.top + target.bottom) / 2 - height / 2;
    if (x + width > area.right)
        x = area.right - width;
    // Left and top are clamped last, so a window larger than the work area keeps its top-left
    // corner visible.
    if (x < area.left)
        x = area.left;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (y < area.top)
        y = area.top;
    return SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string CWindow::GetClassName() const {
    char name[256] = {};
    int got = ::GetClassNameA(m_hWnd, name, sizeof(name));
    return std::string(name, got > 0 ? static_cast<size_t>(got) : 0);
}
