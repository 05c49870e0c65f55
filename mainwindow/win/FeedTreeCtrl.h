#pragma once
// The tree control inside the feeds and memories views: its clicks, keys and mouse moves go to
// the view first; the view hears of every scroll after the control has scrolled (also of one a
// key made with Ctrl), and of every other key the control handled itself once it has (its own
// moves may have scrolled sideways).
#include "framework/win/WindowImpl.h"

#include <functional>

class CFeedTreeCtrl : public CWindowImpl {
public:
    std::function<bool(UINT, WPARAM, LPARAM)> onMessage;
    std::function<void(UINT, WPARAM)> onScrolled;
    std::function<void()> onKeyDone;

    BEGIN_MSG_MAP(CFeedTreeCtrl)
    MESSAGE_RANGE_HANDLER(WM_MOUSEFIRST, WM_MOUSELAST, OnInput)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnInput)
    MESSAGE_HANDLER(WM_TIMER, OnInput)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKey)
    MESSAGE_HANDLER(WM_CHAR, OnKey)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnInput)
    MESSAGE_HANDLER(WM_HSCROLL, OnScroll)
    MESSAGE_HANDLER(WM_VSCROLL, OnScroll)
    END_MSG_MAP()

private:
    LRESULT OnInput(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
        handled = onMessage && onMessage(msg, wParam, lParam);
        return 0;
    }
    LRESULT OnKey(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
        if (msg == WM_KEYDOWN && onMessage && onMessage(msg, wParam, lParam))
            return 0;
        // With Ctrl held the control scrolls and leaves the caret: the user's own scroll, which
        // it makes without a scroll message of its own, so the view is told of it here.
        const bool scrolls = msg == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0;
        LRESULT result = DefWindowProc(msg, wParam, lParam);
        if (scrolls) {
            if (onScrolled)
                onScrolled(WM_HSCROLL, 0);
        } else if (onKeyDone)
            onKeyDone();
        return result;
    }
    LRESULT OnScroll(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
        LRESULT result = DefWindowProc(msg, wParam, lParam);
        if (onScrolled)
            onScrolled(msg, wParam);
        return result;
    }
};
