#pragma once
// Helpers of the dialogs' window tests: the common controls, a sheet's page list, switching
// pages like a click in the list.
#include "controls/win/PropertySheetDlg.h"

#include <commctrl.h>
#include <string>
#include <vector>

inline void InitDialogControls() {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS |
                                                  ICC_UPDOWN_CLASS | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
}

inline std::vector<std::string> SheetPageTitles(HWND sheet) {
    HWND list = ::GetDlgItem(sheet, kSheetListId);
    std::vector<std::string> titles;
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        titles.push_back(text);
    }
    return titles;
}

inline void SelectSheetPage(HWND sheet, int index) {
    HWND list = ::GetDlgItem(sheet, kSheetListId);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(kSheetListId, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// The visible page window of the sheet (the child dialog that is shown).
inline HWND VisiblePage(HWND sheet) {
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) == "#32770" && ::IsWindowVisible(child))
            return child;
    }
    return nullptr;
}
