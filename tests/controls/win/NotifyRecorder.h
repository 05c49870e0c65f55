#pragma once
// A hidden parent window for control tests: it records every WM_NOTIFY it gets (code, the
// record's first fields), answers chosen codes with chosen replies, and reflects what it does
// not answer back to the control, as the program's dialogs do.
#include "framework/win/WindowImpl.h"

#include <windows.h>

#include <map>
#include <vector>

struct RecordedNotify {
    int code;
    int first;  // the int after the header (tab item, old item)
    int second; // the next int (new item), 0 when the record is shorter
};

class CNotifyRecorder : public CWindowImpl {
    DECLARE_WND_CLASS("GpTestNotifyRecorder")
public:
    std::vector<RecordedNotify> notes;
    std::map<int, LRESULT> replies;                       // code -> answer
    std::vector<int> commands;                            // WM_COMMAND codes from controls (HIWORD)
    size_t recordBytes = sizeof(NMHDR) + 2 * sizeof(int); // how much of a record to read

    HWND CreateHidden(int width = 600, int height = 200) {
        RECT rc = {0, 0, width, height};
        return Create(nullptr, rc, "recorder", WS_POPUP | WS_CLIPCHILDREN);
    }
    std::vector<int> Codes(bool skipCustomDraw = true) const {
        std::vector<int> codes;
        for (const RecordedNotify& n : notes)
            if (!skipCustomDraw || n.code != static_cast<int>(NM_CUSTOMDRAW))
                codes.push_back(n.code);
        return codes;
    }

    BEGIN_MSG_MAP(CNotifyRecorder)
    MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const int code = static_cast<int>(header->code);
        if (code == static_cast<int>(TTN_GETDISPINFOA) || code == static_cast<int>(TTN_SHOW) ||
            code == static_cast<int>(TTN_POP)) {
            handled = false;
            return 0;
        }
        const int* fields = reinterpret_cast<const int*>(header + 1);
        notes.push_back({code, fields[0], code == static_cast<int>(NM_CUSTOMDRAW) ? 0 : fields[1]});
        auto it = replies.find(code);
        if (it != replies.end())
            return it->second;
        if (code == static_cast<int>(NM_CUSTOMDRAW)) // let the control draw
            return CDRF_DODEFAULT;
        handled = false; // reflected to the control
        return 0;
    }
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled) {
        commands.push_back(HIWORD(wParam));
        handled = false;
        return 0;
    }
};

// Runs the thread's messages until `done` or `timeoutMs` passes; true when done.
template <class F> bool PumpUntil(F done, DWORD timeoutMs = 5000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}
