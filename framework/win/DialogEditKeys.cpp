/*
 * Recognises Ctrl+A, without Shift or Alt, typed in an edit control whose root window is a dialog,
 * and selects all its text.
 */
#include "framework/win/DialogEditKeys.h"

namespace {

bool IsClass(HWND window, const char* name) {
    char found[32] = {};
    ::GetClassNameA(window, found, sizeof found);
    return lstrcmpiA(found, name) == 0;
}

// The high bit, a negative value, means the key is down.
bool Held(int key) {
    return ::GetKeyState(key) < 0;
}

} // namespace

bool RunDialogEditKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != 'A' || !Held(VK_CONTROL) || Held(VK_SHIFT) ||
        Held(VK_MENU) || !msg.hwnd)
        return false;
    if (!IsClass(msg.hwnd, "Edit"))
        return false;
    const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (!root || !IsClass(root, "#32770"))
        return false;
    ::SendMessageA(msg.hwnd, EM_SETSEL, 0, -1);
    return true;
}
