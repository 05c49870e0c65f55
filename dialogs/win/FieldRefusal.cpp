/*
 * Builds the range message for a refused dialog field, names the field after the closest label
 * before it, and then returns the focus to the field.
 */
#include "dialogs/win/FieldRefusal.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "resources/StringIds.h"

std::string DialogFieldName(HWND dialog, int editId) {
    // Walks backwards through the window list from the edit. The first Static or Button whose text
    // FieldNameOfLabel turns into a nonempty name wins; if there is none, the name is empty.
    for (HWND before = ::GetWindow(::GetDlgItem(dialog, editId), GW_HWNDPREV); before;
         before = ::GetWindow(before, GW_HWNDPREV)) {
        char kind[32] = {};
        ::GetClassNameA(before, kind, sizeof kind);
        char text[256] = {};
        ::GetWindowTextA(before, text, sizeof text);
        const std::string name = FieldNameOfLabel(text);
        if ((lstrcmpiA(kind, "Static") == 0 || lstrcmpiA(kind, "Button") == 0) && !name.empty())
            return name;
    }
    return std::string();
}

void RefuseDialogField(HWND dialog, int editId, const std::string& format, int minimum,
                       int maximum) {
    AppMessageBox(dialog,
                  FieldRangeMessage(format, DialogFieldName(dialog, editId), minimum, maximum),
                  LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    // The message box is modal, so the focus and selection are set only after the user dismisses
    // it.
    HWND edit = ::GetDlgItem(dialog, editId);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
}
