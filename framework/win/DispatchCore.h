#pragma once
// What our window procedure and our dialog procedure share: one message through the
// handlers of a message map, with nesting counted so the final message waits for the
// outermost handler, the reflected-message answer, and no exception leaving the procedure.
// A handler that throws is reported (debug output and the failure hook) and the message gets
// the default processing.
#include "framework/win/MessageMap.h"

#include <functional>
#include <string>

// A handler that threw: the window, the message and what was thrown.
struct HandlerFailure {
    HWND hwnd = nullptr;
    UINT message = 0;
    std::string what;
};

// The process-wide hook that hears of every failed handler (after the debug output); tests
// set it, the program may log. Returns the previous hook. Called on the thread of the window.
using HandlerFailureHook = std::function<void(const HandlerFailure&)>;
HandlerFailureHook SetHandlerFailureHook(HandlerFailureHook hook);
// Reports a failure caught at one of our boundaries (window or dialog procedure, message
// loop filter or idle handler).
void ReportHandlerFailure(HWND hwnd, UINT message, const char* what);

class CDispatchCore : public CMessageMap {
public:
    // Called after the window's last message (WM_NCDESTROY), once the outermost handler has
    // returned; the window handle is gone. An object made with new may delete itself here.
    virtual void OnFinalMessage(HWND) {}

protected:
    // Runs before the message map; a property page answers its sheet's notifications here.
    virtual bool PreProcessMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    // Starts one message: counts it and runs the handlers. True when a handler took it
    // (`result` holds the answer); false after a throw, which is reported. For a reflected
    // message it also tells the sending parent whether it was taken.
    bool BeginMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Ends the message started last (after the default processing); on the outermost return
    // after WM_NCDESTROY it runs OnFinalMessage. True when it did.
    bool EndMessage(HWND hwnd, UINT msg);

private:
    int m_depth = 0;
    bool m_finalPending = false;
};
