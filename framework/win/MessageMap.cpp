/*
 * Sends child notifications back to their controls, passes the ones nobody takes up through
 * container windows, and holds the command route hook. ReflectNotification finds the source
 * control for each message kind and sends it Reflected(msg). It learns whether the control took
 * the message from a thread-local flag that the child's procedure sets through
 * SetReflectedHandled. ReflectOrForward adds a second step: when the control does not take the
 * message, it goes to the parent marked in t_forwarded, so the parent's own reflection skips it.
 * The earlier marker is restored afterwards, so nested forwards unwind in order.
 */
#include "framework/win/MessageMap.h"

namespace {
thread_local bool t_reflectedHandled = false;

// The message a container is passing up after its control did not take it. The control has
// had its chance: containers and parents further up must not reflect it again (a measure
// request names its control only by id, which a window higher up may give to another).
struct ForwardedMessage {
    // The message number together with the struct pointer in lParam picks out this one forwarded
    // send.
    UINT msg = 0;
    LPARAM lParam = 0;
};
thread_local ForwardedMessage t_forwarded;

// The control a notification comes from, or none when the message has no control.
HWND SourceControl(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // For menu and accelerator commands lParam is zero, so those have no source control.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_PARENTNOTIFY:
        // Only creation and destruction carry a child window in lParam; the mouse-button forms
        // carry coordinates there.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For WM_DRAWITEM wParam is the control id, which is zero for menus.
        return wParam && item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (!wParam || !item || item->CtlType == ODT_MENU)
            return nullptr;
        // A measure request carries no window handle, so the control is found by its id under this
        // parent; this is why a forwarded one must not be reflected again higher up.
        return ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    case WM_COMPAREITEM: {
        auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // For these messages lParam is the control's window; a window's own standard scroll bars
        // send null, which yields no control.
        return reinterpret_cast<HWND>(lParam);
    default:
        return nullptr;
    }
}
} // namespace

namespace {
CommandRouteHook g_routeHook = nullptr;
void* g_routeContext = nullptr;
} // namespace

void SetCommandRouteHook(CommandRouteHook hook, void* context) {
    g_routeHook = hook;
    g_routeContext = context;
}

namespace FrameworkDetail {
bool CommandTakenByRouteHook(HWND hwnd, UINT msg, WPARAM wParam, const char* handler) {
    if (!g_routeHook || msg != WM_COMMAND)
        return false;
    return g_routeHook(hwnd, LOWORD(wParam), handler, g_routeContext);
}

void SetReflectedHandled(bool handled) {
    t_reflectedHandled = handled;
}
bool ReflectedHandled() {
    return t_reflectedHandled;
}
} // namespace FrameworkDetail

LRESULT ReflectNotification(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    // This is the parent's own reply to a message this thread is forwarding. A zero lParam never
    // matches, so a message without a struct is never skipped this way.
    if (msg == t_forwarded.msg && lParam == t_forwarded.lParam && lParam != 0)
        return 0;
    HWND control = SourceControl(parent, msg, wParam, lParam);
    // Skips a notification that names the parent itself, and a source handle that no longer refers
    // to a window.
    if (!control || control == parent || !::IsWindow(control))
        return 0;
    // Cleared before the send, so a control whose procedure never sets the flag reads as not
    // handled. Cleared after, so a later read does not see a stale value.
    t_reflectedHandled = false;
    LRESULT result = ::SendMessageA(control, Reflected(msg), wParam, lParam);
    handled = t_reflectedHandled;
    t_reflectedHandled = false;
    return result;
}

LRESULT ReflectOrForward(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    LRESULT result = ReflectNotification(hwnd, msg, wParam, lParam, handled);
    if (handled)
        return result;
    HWND parent = ::GetParent(hwnd);
    // A window without a parent has no one to forward to and gets default processing.
    if (!parent)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    // The outer marker is saved and restored, so a forward made while another is under way does
    // not erase it.
    ForwardedMessage outer = t_forwarded;
    t_forwarded = ForwardedMessage{msg, lParam};
    LRESULT answer = ::SendMessageA(parent, msg, wParam, lParam);
    t_forwarded = outer;
    return answer;
}
