/*
 * Converts between the Win32 placement record and the plain values that the placement text and the
 * restore rules work on, so those rules need no Win32 types. Saving reads the window's placement,
 * passes the values through PlacementForNextStart and writes them as text. Restoring measures the
 * virtual desktop and lets RestoredPlacement fit the saved values to it, then turns the result
 * back into a record.
 */
#include "mainwindow/win/WindowPlacement.h"

namespace {

WindowPlacementValues ToValues(const WINDOWPLACEMENT& p) {
    WindowPlacementValues v;
    v.flags = static_cast<std::int32_t>(p.flags);
    v.showCommand = static_cast<std::int32_t>(p.showCmd);
    v.minX = p.ptMinPosition.x;
    v.minY = p.ptMinPosition.y;
    v.maxX = p.ptMaxPosition.x;
    v.maxY = p.ptMaxPosition.y;
    v.left = p.rcNormalPosition.left;
    v.top = p.rcNormalPosition.top;
    v.right = p.rcNormalPosition.right;
    v.bottom = p.rcNormalPosition.bottom;
    return v;
}

WINDOWPLACEMENT FromValues(const WindowPlacementValues& v) {
    WINDOWPLACEMENT p = {};
    // The record's length is set here on every conversion, so a record built from text or from
    // RestoredPlacement can go straight to the platform's placement calls.
    p.length = sizeof(p);
    p.flags = static_cast<UINT>(v.flags);
    p.showCmd = static_cast<UINT>(v.showCommand);
    p.ptMinPosition = {v.minX, v.minY};
    p.ptMaxPosition = {v.maxX, v.maxY};
    p.rcNormalPosition = {v.left, v.top, v.right, v.bottom};
    return p;
}

} // namespace

std::string WindowPlacementToString(const WINDOWPLACEMENT& placement) {
    return WindowPlacementToString(ToValues(placement));
}

bool WindowPlacementFromString(const std::string& text, WINDOWPLACEMENT& placement) {
    WindowPlacementValues values;
    if (!WindowPlacementFromString(text, values))
        return false;
    placement = FromValues(values);
    return true;
}

std::string SavedWindowPlacement(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    // GetWindowPlacement needs the length set above. A null window or a failed read gives an empty
    // string, which callers take as "nothing to save".
    if (!window || !::GetWindowPlacement(window, &placement))
        return std::string();
    // The values pass through PlacementForNextStart before they become text, so the saved text is
    // the form a later start expects, not the live state.
    return WindowPlacementToString(PlacementForNextStart(ToValues(placement)));
}

WINDOWPLACEMENT RestoredWindowPlacement(const WINDOWPLACEMENT& saved) {
    PlacementArea area;
    area.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    area.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    area.right = area.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    area.bottom = area.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Metrics that fail come back as 0, which makes an empty area. The code then falls back to the
    // primary screen with its corner at 0,0. For example, a virtual width of 0 gives right ==
    // left, so the primary screen's size is used instead.
    if (area.right <= area.left || area.bottom <= area.top) {
        area.left = area.top = 0;
        area.right = ::GetSystemMetrics(SM_CXSCREEN);
        area.bottom = ::GetSystemMetrics(SM_CYSCREEN);
    }
    return FromValues(RestoredPlacement(ToValues(saved), area));
}
