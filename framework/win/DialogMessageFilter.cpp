#include "framework/win/DialogMessageFilter.h"

#include "framework/win/DialogEditKeys.h"

bool CDialogMessageFilter::Start(HWND dialog) {
    Stop();
    CMessageLoop* loop = CMessageLoop::Current();
    if (!loop || !dialog)
        return false;
    m_dialog = dialog;
    m_loop = loop;
    m_loop->AddMessageFilter(this);
    return true;
}

void CDialogMessageFilter::Stop() {
    // A loop that ended before the dialog has no list to leave.
    if (m_loop && CMessageLoop::Current() == m_loop)
        m_loop->RemoveMessageFilter(this);
    m_loop = nullptr;
    m_dialog = nullptr;
}

bool CDialogMessageFilter::PreTranslateMessage(MSG* msg) {
    if (!m_dialog || !msg || !::IsWindow(m_dialog))
        return false;
    // Only the dialog's own messages: IsDialogMessage would otherwise eat the keys of other
    // windows whose focus happens to be elsewhere.
    if (msg->hwnd != m_dialog && !::IsChild(m_dialog, msg->hwnd))
        return false;
    if (RunDialogEditKey(*msg))
        return true;
    // The dialog may end inside (Escape) and its object with it: nothing of this object is
    // touched after the call.
    return ::IsDialogMessageA(m_dialog, msg) != FALSE;
}
