/*
 * Picks the open question over a disabled main window and brings it forward.
 */
#include "mainwindow/win/FrontWindow.h"

#include "framework/QuestionGate.h"

HWND FrontDialog() {
    const DWORD thread = ::GetCurrentThreadId();
    // Walks this thread's visible, enabled top-level windows in Z order; the first one of the
    // dialog class wins.
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(window, nullptr) != thread || !::IsWindowVisible(window) ||
            !::IsWindowEnabled(window))
            continue;
        char name[16] = {};
        ::GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "#32770") == 0)
            return window;
    }
    return nullptr;
}

HWND WindowToBringForward(HWND frame) {
    // With no such dialog found, the frame comes forward anyway.
    if (CQuestionGate::IsOpen() || (frame && !::IsWindowEnabled(frame))) {
        if (HWND question = FrontDialog())
            return question;
    }
    return frame;
}

void BringProgramForward(HWND frame) {
    if (HWND front = WindowToBringForward(frame))
        ::SetForegroundWindow(front);
}
