/*
 * Watches window creation on the thread with a CBT hook and arms a one-shot thread timer for each
 * top-level window of the system dialog class; the timer's callback later hands that dialog to the
 * script. Drivers nest: the newest is used, each restores the one it replaced, and the last one
 * frees the shared table of armed timers.
 */
#include "framework/win/DialogDriver.h"

#include "framework/win/Window.h"

#include <map>

namespace {
// The innermost driver; the hook and the timer callback reach it only here.
thread_local CDialogDriver* t_driver = nullptr;

struct PendingDialog {
    HWND hwnd;
    int index;
};
// Dialogs not yet scripted, keyed by timer id, shared by nested drivers.
thread_local std::map<UINT_PTR, PendingDialog>* t_pending = nullptr;

bool IsAutoRadio(HWND hwnd) {
    return (::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Checks one automatic radio button and clears the others of its group, as a mouse click does.
void CheckRadio(HWND item) {
    // Back to the control that starts the group (WS_GROUP), or to the first sibling, then forward
    // up to the next group.
    HWND first = item;
    while (!(::GetWindowLongPtrA(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND hwnd = first; hwnd; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd != first && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_GROUP))
            break;
        if (IsAutoRadio(hwnd))
            ::SendMessageA(hwnd, BM_SETCHECK, hwnd == item ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool IsDialogClass(HWND hwnd) {
    char name[32] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    return lstrcmpA(name, "#32770") == 0;
}
} // namespace

CDialogDriver::CDialogDriver(Script script) : m_script(std::move(script)), m_previous(t_driver) {
    t_driver = this;
    if (!t_pending)
        t_pending = new std::map<UINT_PTR, PendingDialog>();
    m_hook = ::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
}

CDialogDriver::~CDialogDriver() {
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    t_driver = m_previous;
    // Kills the timers of dialogs never scripted before freeing their entries.
    if (!t_driver && t_pending) {
        for (const auto& entry : *t_pending)
            ::KillTimer(nullptr, entry.first);
        delete t_pending;
        t_pending = nullptr;
    }
}

LRESULT CALLBACK CDialogDriver::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    CDialogDriver* driver = t_driver;
    HHOOK hook = driver ? driver->m_hook : nullptr;
    if (driver && code == HCBT_CREATEWND) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        // Pages of a property sheet are child dialogs: the sheet is driven as a whole.
        bool child = create && create->lpcs && (create->lpcs->style & WS_CHILD);
        // Child windows and other classes pass; only a dialog whose timer was armed takes an
        // index, the first getting 0.
        if (!child && IsDialogClass(hwnd) && t_pending) {
            // The dialog is not initialised yet; its script runs once the thread's loop (the
            // modal loop of the dialog) dispatches this timer.
            UINT_PTR timer = ::SetTimer(nullptr, 0, 1, TimerProc);
            if (timer)
                (*t_pending)[timer] = PendingDialog{hwnd, driver->m_seen++};
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

void CALLBACK CDialogDriver::TimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    ::KillTimer(nullptr, timerId);
    if (!t_pending)
        return;
    auto found = t_pending->find(timerId);
    if (found == t_pending->end())
        return;
    PendingDialog pending = found->second;
    t_pending->erase(found);
    CDialogDriver* driver = t_driver;
    // The dialog may be gone already, and the driver used is the innermost one now, not
    // necessarily the one that saw it created.
    if (!driver || !::IsWindow(pending.hwnd))
        return;
    Dialog dialog(pending.hwnd, pending.index);
    try {
        driver->m_script(dialog);
    } catch (...) {
        // A failing script must not unwind through the dialog's loop; the test sees the
        // dialog's result instead.
    }
}

std::string CDialogDriver::Dialog::Caption() const {
    return CWindow(m_hwnd).GetWindowText();
}

std::string CDialogDriver::Dialog::Text(int id) const {
    return CWindow(Item(id)).GetWindowText();
}

void CDialogDriver::Dialog::SetText(int id, const std::string& text) const {
    ::SetDlgItemTextA(m_hwnd, id, text.c_str());
}

bool CDialogDriver::Dialog::IsChecked(int id) const {
    return ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED;
}

void CDialogDriver::Dialog::SetCheck(int id, bool checked) const {
    ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogDriver::Dialog::Click(int id) const {
    // The notification is sent even without such a control, with a null control handle.
    HWND item = Item(id);
    if (item) {
        LONG_PTR type = ::GetWindowLongPtrA(item, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE)
            SetCheck(id, !IsChecked(id));
        else if (type == BS_AUTORADIOBUTTON)
            CheckRadio(item);
    }
    ::SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
}

void CDialogDriver::Dialog::PressEscape() const {
    HWND target = ::GetFocus();
    // The keys are posted, so they act only once a loop running the dialog retrieves them, not
    // during this call; focus outside the dialog sends them to the dialog.
    if (!target || (target != m_hwnd && !::IsChild(m_hwnd, target)))
        target = m_hwnd;
    ::PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageA(target, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
}

void CDialogDriver::Dialog::Close() const {
    ::SendMessageA(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool CDialogDriver::Dialog::IsCloseGreyed() const {
    HMENU menu = ::GetSystemMenu(m_hwnd, FALSE);
    if (!menu)
        return false;
    UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState gives -1 when there is no Close item, which reads as not greyed.
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

int CDialogDriver::Dialog::FocusId() const {
    HWND focus = ::GetFocus();
    // Focus on the dialog window itself also gives 0: IsChild is false for it.
    if (!focus || !::IsChild(m_hwnd, focus))
        return 0;
    return ::GetDlgCtrlID(focus);
}
