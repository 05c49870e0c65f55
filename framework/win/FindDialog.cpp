/*
 * Wraps the platform's modeless FindTextA dialog. The FINDREPLACEA and its text buffer are members
 * because the platform keeps writing into them while the dialog exists. lCustData carries the
 * object pointer, so FromMessage can recover the dialog from a notification's lParam. Create adds
 * the object to the current message loop's filters once, and the destructor removes it and
 * destroys the window.
 */
#include "framework/win/FindDialog.h"

#include "framework/win/DialogEditKeys.h"
#include "framework/win/Window.h"

#include <cstring>

CFindDialog::CFindDialog() {
    std::memset(&m_fr, 0, sizeof(m_fr));
    m_findWhat[0] = '\0';
}

CFindDialog::~CFindDialog() {
    if (m_loop)
        m_loop->RemoveMessageFilter(this);
    // The platform writes into m_fr while the dialog lives.
    if (m_hwnd && ::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
}

UINT CFindDialog::FindDialogMessage() {
    // Registered once; Create calls this before FindTextA so the id is fixed before any
    // notification.
    static const UINT message = ::RegisterWindowMessageA(FINDMSGSTRINGA);
    return message;
}

CFindDialog* CFindDialog::FromMessage(LPARAM lParam) {
    auto* fr = reinterpret_cast<FINDREPLACEA*>(lParam);
    return fr ? reinterpret_cast<CFindDialog*>(fr->lCustData) : nullptr;
}

HWND CFindDialog::Create(HWND owner, const std::string& findWhat, DWORD flags) {
    // A second Create while the dialog is open returns null and leaves the open one as it is.
    if (m_hwnd && ::IsWindow(m_hwnd))
        return nullptr;
    std::strncpy(m_findWhat, findWhat.c_str(), sizeof(m_findWhat) - 1);
    m_findWhat[sizeof(m_findWhat) - 1] = '\0';
    std::memset(&m_fr, 0, sizeof(m_fr));
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.hwndOwner = owner;
    m_fr.Flags = flags;
    m_fr.lpstrFindWhat = m_findWhat;
    // The full buffer size, so up to 255 characters plus the zero fit.
    m_fr.wFindWhatLen = sizeof(m_findWhat);
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
    FindDialogMessage();
    m_hwnd = ::FindTextA(&m_fr);
    if (m_hwnd)
        Present();
    if (m_hwnd && !m_loop) {
        m_loop = CMessageLoop::Current();
        if (m_loop)
            m_loop->AddMessageFilter(this);
    }
    return m_hwnd;
}

void CFindDialog::Present() {
    // Over its owner, not in the screen's corner, and ready for typing.
    CWindow(m_hwnd).CenterWindow(m_fr.hwndOwner);
    ::ShowWindow(m_hwnd, SW_SHOW);
    ::SetActiveWindow(m_hwnd);
    HWND edit = ::GetDlgItem(m_hwnd, 0x480); // the "Find what" box (edt1)
    ::SetFocus(edit ? edit : m_hwnd);
    if (edit)
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
}

bool CFindDialog::PreTranslateMessage(MSG* msg) {
    if (!m_hwnd || !::IsWindow(m_hwnd))
        return false;
    // Keys aimed at the dialog or its controls are first offered to RunDialogEditKey;
    // IsDialogMessageA then gives the dialog its usual Tab and Enter handling.
    if (msg && (msg->hwnd == m_hwnd || ::IsChild(m_hwnd, msg->hwnd)) && RunDialogEditKey(*msg))
        return true;
    return ::IsDialogMessageA(m_hwnd, msg) != FALSE;
}
