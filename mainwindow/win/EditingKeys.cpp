#include "mainwindow/win/EditingKeys.h"

namespace {

bool ProducesCharacter(UINT vk) {
    return vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
           (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_3) ||
           (vk >= VK_OEM_4 && vk <= VK_OEM_8) || vk == VK_OEM_102;
}

bool IsDialogWindow(HWND window) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0;
}

bool IsDown(int key) {
    return ::GetKeyState(key) < 0;
}

} // namespace

bool IsEditingKey(UINT vk, bool ctrl, bool alt) {
    if (alt)
        return false;
    if (!ctrl) {
        // With or without Shift: Shift+Insert pastes and Shift+Delete cuts.
        return ProducesCharacter(vk) || vk == VK_DELETE || vk == VK_BACK || vk == VK_INSERT;
    }
    switch (vk) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
    case VK_INSERT:
    case VK_DELETE:
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

bool IsEditingKeyOutsideFrame(const MSG& msg, HWND frame) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    if (!msg.hwnd)
        return false;
    // Only dialogs (property sheets and the find dialog among them): the frame's own panes
    // and its other top-level windows route these keys themselves.
    const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (root == frame || !IsDialogWindow(root))
        return false;
    if (!IsEditingKey(static_cast<UINT>(msg.wParam), IsDown(VK_CONTROL), IsDown(VK_MENU)))
        return false;
    // Edit boxes (plain and rich, combo boxes' own) take a selection; buttons and lists do not.
    MSG copy = msg;
    const LRESULT code =
        ::SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy));
    return (code & DLGC_HASSETSEL) != 0;
}
