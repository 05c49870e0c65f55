#pragma once
// Message maps: a window class lists its handlers between BEGIN_MSG_MAP and END_MSG_MAP, and
// the macros expand to one plain ProcessWindowMessage function made of if-tests, so the map
// reads as the index of the class. A handler clears `handled` to let the message go on to the
// next entry and finally to the default processing.
//
// Handler signatures:
//   LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
//   LRESULT OnCommand(WORD code, WORD id, HWND control, bool& handled);
//   LRESULT OnNotify(int id, NMHDR* header, bool& handled);
#include <windows.h>

// Notifications that a parent does not handle itself are sent back to the control that caused
// them as the message number plus this base, so an owner-drawn control draws itself.
constexpr UINT kReflectedBase = 0x2000;
constexpr UINT Reflected(UINT msg) {
    return msg + kReflectedBase;
}
constexpr bool IsReflectedMessage(UINT msg) {
    return msg >= kReflectedBase + WM_DRAWITEM && msg <= kReflectedBase + WM_PARENTNOTIFY;
}

class CMessageMap {
public:
    virtual ~CMessageMap() = default;
    // True when a handler took the message; `result` then holds its answer.
    virtual bool ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result, DWORD mapId = 0) = 0;
};

// Sends a notification of a child back to that child as Reflected(msg). `handled` tells
// whether the child's own map took it; a message without a control is never handled here.
LRESULT ReflectNotification(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

// For windows that hold the controls of others (the splitter, the pane container): a draw,
// measure, compare, delete or colour message goes back to the control that sent it and, when
// the control does not take it, up to `hwnd`'s parent unchanged.
LRESULT ReflectOrForward(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Watching how commands are routed (tests): once set, every WM_COMMAND that a map's command
// entry takes goes to the hook first, with the window, the command id and the name of the
// handler the entry names. When the hook answers true the command counts as handled there and
// the handler does not run, so a test sees which handler a command reaches without running
// its dialogs. Null removes the hook. Set and read on the user-interface thread only.
using CommandRouteHook = bool (*)(HWND hwnd, UINT command, const char* handler, void* context);
void SetCommandRouteHook(CommandRouteHook hook, void* context);

namespace FrameworkDetail {
// True when the route hook takes this WM_COMMAND (other messages never reach it).
bool CommandTakenByRouteHook(HWND hwnd, UINT msg, WPARAM wParam, const char* handler);
// Set by our window and dialog procedures after they processed a reflected message, so the
// parent knows whether the child took it (a plain SendMessage answer cannot say so).
void SetReflectedHandled(bool handled);
bool ReflectedHandled();
} // namespace FrameworkDetail

#define BEGIN_MSG_MAP(theClass)                                                                    \
public:                                                                                            \
    bool ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,                  \
                              LRESULT& lResult, DWORD dwMsgMapID = 0) override {                   \
        bool bHandled = true;                                                                      \
        (void)hWnd;                                                                                \
        (void)uMsg;                                                                                \
        (void)wParam;                                                                              \
        (void)lParam;                                                                              \
        (void)lResult;                                                                             \
        (void)bHandled;                                                                            \
        switch (dwMsgMapID) {                                                                      \
        case 0:

// A second map in the same function, for a window this class handles on behalf of another
// (chained with CHAIN_MSG_MAP_ALT_MEMBER or a subclassed child).
#define ALT_MSG_MAP(mapId)                                                                         \
    break;                                                                                         \
    case mapId:

#define MESSAGE_HANDLER(msg, func)                                                                 \
    if (uMsg == (msg)) {                                                                           \
        bHandled = true;                                                                           \
        lResult = func(uMsg, wParam, lParam, bHandled);                                            \
        if (bHandled)                                                                              \
            return true;                                                                           \
    }

#define MESSAGE_RANGE_HANDLER(first, last, func)                                                   \
    if (uMsg >= (first) && uMsg <= (last)) {                                                       \
        bHandled = true;                                                                           \
        lResult = func(uMsg, wParam, lParam, bHandled);                                            \
        if (bHandled)                                                                              \
            return true;                                                                           \
    }

#define GP_COMMAND_TEST(msgNo, test, func)                                                         \
    if (uMsg == (msgNo) && (test)) {                                                               \
        bHandled = true;                                                                           \
        if (FrameworkDetail::CommandTakenByRouteHook(hWnd, uMsg, wParam, #func)) {                 \
            lResult = 0;                                                                           \
            return true;                                                                           \
        }                                                                                          \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);  \
        if (bHandled)                                                                              \
            return true;                                                                           \
    }

#define COMMAND_HANDLER(id, code, func)                                                            \
    GP_COMMAND_TEST(WM_COMMAND, LOWORD(wParam) == (id) && HIWORD(wParam) == (code), func)
#define COMMAND_ID_HANDLER(id, func) GP_COMMAND_TEST(WM_COMMAND, LOWORD(wParam) == (id), func)
#define COMMAND_CODE_HANDLER(code, func) GP_COMMAND_TEST(WM_COMMAND, HIWORD(wParam) == (code), func)
#define COMMAND_RANGE_HANDLER(first, last, func)                                                   \
    GP_COMMAND_TEST(WM_COMMAND, LOWORD(wParam) >= (first) && LOWORD(wParam) <= (last), func)
#define REFLECTED_COMMAND_CODE_HANDLER(code, func)                                                 \
    GP_COMMAND_TEST(Reflected(WM_COMMAND), HIWORD(wParam) == (code), func)

#define GP_NOTIFY_TEST(msgNo, test, func)                                                          \
    if (uMsg == (msgNo) && lParam != 0) {                                                          \
        const NMHDR* gpHeader = reinterpret_cast<const NMHDR*>(lParam);                            \
        if (test) {                                                                                \
            bHandled = true;                                                                       \
            lResult = func(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), bHandled);  \
            if (bHandled)                                                                          \
                return true;                                                                       \
        }                                                                                          \
    }

#define NOTIFY_HANDLER(ctrlId, notifyCode, func)                                                   \
    GP_NOTIFY_TEST(WM_NOTIFY,                                                                      \
                   gpHeader->idFrom == static_cast<UINT_PTR>(ctrlId) &&                            \
                       gpHeader->code == static_cast<UINT>(notifyCode),                            \
                   func)
#define NOTIFY_ID_HANDLER(ctrlId, func)                                                            \
    GP_NOTIFY_TEST(WM_NOTIFY, gpHeader->idFrom == static_cast<UINT_PTR>(ctrlId), func)
#define NOTIFY_CODE_HANDLER(notifyCode, func)                                                      \
    GP_NOTIFY_TEST(WM_NOTIFY, gpHeader->code == static_cast<UINT>(notifyCode), func)
#define NOTIFY_RANGE_HANDLER(first, last, func)                                                    \
    GP_NOTIFY_TEST(WM_NOTIFY,                                                                      \
                   gpHeader->idFrom >= static_cast<UINT_PTR>(first) &&                             \
                       gpHeader->idFrom <= static_cast<UINT_PTR>(last),                            \
                   func)
#define REFLECTED_NOTIFY_CODE_HANDLER(notifyCode, func)                                            \
    GP_NOTIFY_TEST(Reflected(WM_NOTIFY), gpHeader->code == static_cast<UINT>(notifyCode), func)

// Chaining: to a base class's map, or to the map of a member object.
#define CHAIN_MSG_MAP(theBase)                                                                     \
    if (theBase::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                        \
        return true;
#define CHAIN_MSG_MAP_MEMBER(member)                                                               \
    if ((member).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))                        \
        return true;
#define CHAIN_MSG_MAP_ALT_MEMBER(member, mapId)                                                    \
    if ((member).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, mapId))                 \
        return true;

// Put last in a parent's map: what the entries above did not take goes back to the control.
#define REFLECT_NOTIFICATIONS()                                                                    \
    {                                                                                              \
        bHandled = false;                                                                          \
        lResult = ReflectNotification(hWnd, uMsg, wParam, lParam, bHandled);                       \
        if (bHandled)                                                                              \
            return true;                                                                           \
    }

#define END_MSG_MAP()                                                                              \
    break;                                                                                         \
    default:                                                                                       \
        break;                                                                                     \
        }                                                                                          \
        return false;                                                                              \
        }
