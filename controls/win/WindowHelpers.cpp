/*
 * Window helpers that stand alone. The placement pair checks a saved placement against the primary
 * screen before applying it. The toolbar helper switches a button to auto-sized text. The tool-tip
 * handler fills the fixed text buffer from the interface strings. The rebar helper strips grippers
 * from every band of a child's parent.
 */
#include "controls/win/WindowHelpers.h"

#include "controls/win/LanguageTable.h"

#include <algorithm>
#include <cstring>

bool IsPlacementOnScreen(const RECT& normal, SIZE screen) {
    if (::IsRectEmpty(&normal))
        return false;
    // Only the primary screen counts. For a 1920×1080 screen a window at (-500, 100, -10, 400) is
    // rejected, while (-500, 100, 10, 400) overlaps and is accepted.
    RECT primary = {0, 0, screen.cx, screen.cy};
    RECT overlap;
    return ::IntersectRect(&overlap, &normal, &primary) != FALSE;
}

bool RestoreWindowPlacement(const WINDOWPLACEMENT& saved, HWND window) {
    SIZE screen = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (!window || !IsPlacementOnScreen(saved.rcNormalPosition, screen))
        return false;
    WINDOWPLACEMENT placement = saved;
    // SetWindowPlacement needs length set, so it is filled in whatever the saved copy holds.
    placement.length = sizeof(placement);
    return ::SetWindowPlacement(window, &placement) != FALSE;
}

void SetToolbarButtonText(HWND toolbar, int commandId, const std::string& text) {
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    // TB_GETBUTTONINFOA returns -1 for an unknown command, and then nothing is changed.
    if (::SendMessageA(toolbar, TB_GETBUTTONINFOA, static_cast<WPARAM>(commandId),
                       reinterpret_cast<LPARAM>(&info)) < 0)
        return;
    info.fsStyle |= BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    info.dwMask = TBIF_STYLE | TBIF_TEXT;
    // pszText is a writable pointer, so the text is copied into a local buffer that lives past the
    // send.
    std::string buffer = text;
    info.pszText = &buffer[0];
    ::SendMessageA(toolbar, TB_SETBUTTONINFOA, static_cast<WPARAM>(commandId),
                   reinterpret_cast<LPARAM>(&info));
}

void OnToolTipGetDispInfo(NMTTDISPINFOA* request) {
    if (!request)
        return;
    // The empty text is set first, so every early return still leaves a valid empty tip.
    request->szText[0] = '\0';
    request->lpszText = request->szText;
    if (request->hdr.idFrom == 0 || (request->uFlags & TTF_IDISHWND))
        return;
    std::string text = LoadUiString(static_cast<int>(request->hdr.idFrom));
    // szText holds 80 characters, so at most 79 are copied to leave room for the terminator.
    size_t length = std::min<size_t>(text.size(), 79);
    std::memcpy(request->szText, text.data(), length);
    request->szText[length] = '\0';
}

void LockRebarBands(HWND child) {
    HWND rebar = ::GetParent(child);
    if (!rebar)
        return;
    int count = static_cast<int>(::SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    for (int band = 0; band < count; ++band) {
        REBARBANDINFOA info = {};
        info.cbSize = sizeof(info);
        // The style, colours and child are read and written back, so only the no-gripper bit
        // changes.
        info.fMask = RBBIM_STYLE | RBBIM_COLORS | RBBIM_CHILD;
        if (!::SendMessageA(rebar, RB_GETBANDINFOA, static_cast<WPARAM>(band),
                            reinterpret_cast<LPARAM>(&info)))
            continue;
        info.fStyle |= RBBS_NOGRIPPER;
        ::SendMessageA(rebar, RB_SETBANDINFOA, static_cast<WPARAM>(band),
                       reinterpret_cast<LPARAM>(&info));
    }
    // Hiding and showing a band makes the rebar lay its bands out again without grippers.
    if (count > 0) {
        ::SendMessageA(rebar, RB_SHOWBAND, 0, FALSE);
        ::SendMessageA(rebar, RB_SHOWBAND, 0, TRUE);
    }
}
