/*
 * Creates a plug-in's settings page as a modeless dialog from the library's resources, and reads
 * and writes its edit fields and check boxes through the dialog item functions.
 */
#include "plugins/win/SettingsPage.h"

namespace {

// The dialog manager does everything a page needs; the procedure handles nothing.
INT_PTR CALLBACK SettingsPageProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

} // namespace

HWND CreateSettingsPage(HINSTANCE module, int resourceId, HWND parent) {
    return CreateDialogParamA(module, MAKEINTRESOURCEA(resourceId), parent, SettingsPageProc, 0);
}

std::string GetFieldText(HWND page, int controlId) {
    // The buffer holds kMaxFieldLength characters plus the terminating null, so longer text comes
    // back cut to 1023 characters.
    char text[kMaxFieldLength + 1] = "";
    GetDlgItemTextA(page, controlId, text, sizeof text);
    return text;
}

void SetFieldText(HWND page, int controlId, const std::string& text) {
    SetDlgItemTextA(page, controlId, text.c_str());
}

bool IsChecked(HWND page, int controlId) {
    return SendDlgItemMessageA(page, controlId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND page, int controlId, bool on) {
    SendDlgItemMessageA(page, controlId, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
