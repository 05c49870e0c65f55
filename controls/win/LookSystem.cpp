/*
 * Turns the platform version, the screen's colour count and the system colours into the flat
 * look's values through the LookColors helpers. The colour count is read once per process. The
 * selection and menu colours are worked out again on each call from the current system colours.
 */
#include "controls/win/LookSystem.h"

#include <atomic>

namespace {
// Atomic, so SetPlainSelection and the colour reads may run on different threads without a data
// race.
std::atomic<bool> g_plainSelection{false};
} // namespace

OsClass GetOsClass() {
    DWORD version = ::GetVersion();
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    bool known = ::GetVersionExA(&info) != FALSE;
#pragma GCC diagnostic pop
    // If the version record cannot be read, the system is classified as unknown.
    if (!known)
        return ClassifyOs(false, 0, 0, 0);
    // GetVersion's high bit marks the non-NT platforms when the record is unusual.
    unsigned platform = info.dwPlatformId;
    // Platform ids above 2 fall back to GetVersion: high bit set gives 1, clear gives 2.
    if (platform > 2)
        platform = (version & 0x80000000u) ? 1 : 2;
    return ClassifyOs(true, platform, info.dwMajorVersion, info.dwMinorVersion);
}

int GetDisplayColorCount() {
    static const int count = [] {
        HDC dc = ::GetDC(nullptr);
        int n = ::GetDeviceCaps(dc, NUMCOLORS);
        ::ReleaseDC(nullptr, dc);
        // GetDeviceCaps answers -1 for displays deeper than 8 bits per pixel.
        return n == -1 ? 64000 : n;
    }();
    return count;
}

void SetPlainSelection(bool plain) {
    g_plainSelection = plain;
}

COLORREF GetSelectionBackColor() {
    return SelectionBackColor(g_plainSelection, GetDisplayColorCount(),
                              ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_WINDOW));
}

COLORREF GetMenuBackColor() {
    OsClass os = GetOsClass();
    if (os == kOsWin95 || os == kOsNt4)
        return ::GetSysColor(COLOR_MENU);
    COLORREF blend = BlendColor70(::GetSysColor(COLOR_ACTIVECAPTION),
                                  DarkenColor(::GetSysColor(COLOR_WINDOW), 10));
    HDC dc = ::GetDC(nullptr);
    COLORREF nearest = ::GetNearestColor(dc, blend);
    ::ReleaseDC(nullptr, dc);
    return LunaColorFromNearest(nearest, ::GetSysColor(COLOR_BTNFACE));
}

LunaTones GetCurrentLunaTones() {
    return GetLunaTones(GetMenuBackColor());
}
