#include "framework/win/DialogImpl.h"

#include "framework/QuestionGate.h"
#include "framework/win/DisabledButtonLabel.h"
#include "framework/win/WindowObjectMap.h"

#include <prsht.h>

#include <atomic>

namespace {
// Never destroyed, like the windows' own (WindowImpl.cpp).
CWindowObjectMap& Objects() {
    static CWindowObjectMap* objects = new CWindowObjectMap;
    return *objects;
}
std::atomic<DialogInitHook> g_dialogInitHook{nullptr};

// Messages whose answer is the dialog procedure's return value itself rather than
// DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    switch (msg) {
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}
} // namespace

CDialogImpl::~CDialogImpl() {
    m_keys.Stop();
    if (m_adoptedProc) {
        Disown();
    } else if (m_hWnd) {
        Objects().Unbind(m_hWnd, this);
        // A modeless dialog must not outlive the object that answers its messages.
        if (!m_modal && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

INT_PTR CDialogImpl::DoModal(HWND owner) {
    if (m_hWnd)
        return -1;
    m_modal = true;
    // An open dialog is a question: what it shows and edits must not change while it is up.
    CQuestionGate::Scope question;
    INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_dialogId),
                                       owner, DialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

INT_PTR CDialogImpl::DoModalIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner) {
    if (m_hWnd || !dialogTemplate)
        return -1;
    m_modal = true;
    CQuestionGate::Scope question;
    INT_PTR result = ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), dialogTemplate, owner,
                                               DialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

HWND CDialogImpl::Create(HWND owner) {
    if (m_hWnd)
        return nullptr;
    m_modal = false;
    HWND hwnd = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_dialogId),
                                     owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd && m_hWnd == hwnd)
        m_keys.Start(hwnd);
    return hwnd;
}

HWND CDialogImpl::CreateIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner) {
    if (m_hWnd || !dialogTemplate)
        return nullptr;
    m_modal = false;
    HWND hwnd = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), dialogTemplate, owner,
                                             DialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd && m_hWnd == hwnd)
        m_keys.Start(hwnd);
    return hwnd;
}

bool CDialogImpl::Adopt(HWND dialog) {
    if (m_hWnd || !dialog || !::IsWindow(dialog) || FromHandle(dialog))
        return false;
    // Only a window of the dialog class has a dialog procedure to take over (other classes
    // keep other things in those extra bytes).
    char className[16] = {};
    ::GetClassNameA(dialog, className, sizeof(className));
    if (lstrcmpA(className, "#32770") != 0)
        return false;
    DLGPROC own = reinterpret_cast<DLGPROC>(::GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    if (!own)
        return false;
    if (!Objects().Bind(dialog, this))
        return false;
    m_modal = false;
    m_adoptedProc = own;
    m_hWnd = dialog;
    ::SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(DialogProc));
    return true;
}

HWND CDialogImpl::Disown() {
    if (!m_adoptedProc || !m_hWnd)
        return nullptr;
    HWND hwnd = m_hWnd;
    if (::IsWindow(hwnd) &&
        reinterpret_cast<DLGPROC>(::GetWindowLongPtrA(hwnd, DWLP_DLGPROC)) == DialogProc)
        ::SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(m_adoptedProc));
    Unbind(hwnd);
    return hwnd;
}

void CDialogImpl::Unbind(HWND hwnd) {
    m_keys.Stop();
    Objects().Unbind(hwnd, this);
    m_hWnd = nullptr;
    m_adoptedProc = nullptr;
}

bool CDialogImpl::EndDialog(INT_PTR result) {
    if (!m_hWnd)
        return false;
    if (!m_modal)
        return ::DestroyWindow(m_hWnd) != FALSE;
    return ::EndDialog(m_hWnd, result) != FALSE;
}

CDialogImpl* CDialogImpl::FromHandle(HWND hwnd) {
    return static_cast<CDialogImpl*>(Objects().Find(hwnd));
}

INT_PTR CALLBACK CDialogImpl::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CDialogImpl* self = FromHandle(hwnd);
    if (!self && msg == WM_INITDIALOG)
        self = reinterpret_cast<CDialogImpl*>(lParam);
    return BindAndDispatch(self, hwnd, msg, wParam, lParam);
}

INT_PTR CALLBACK CDialogImpl::PageDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CDialogImpl* self = FromHandle(hwnd);
    if (!self && msg == WM_INITDIALOG && lParam) {
        auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        self = reinterpret_cast<CDialogImpl*>(page->lParam);
    }
    return BindAndDispatch(self, hwnd, msg, wParam, lParam);
}

INT_PTR CDialogImpl::BindAndDispatch(CDialogImpl* self, HWND hwnd, UINT msg, WPARAM wParam,
                                     LPARAM lParam) {
    // Messages before WM_INITDIALOG (WM_SETFONT, the creation messages) get the dialog
    // manager's default.
    if (!self)
        return FALSE;
    if (msg == WM_INITDIALOG && !self->m_hWnd) {
        // Without its binding the dialog's later messages would find nobody, not even its
        // Cancel: it ends at once, as a dialog that could not be made.
        if (!Objects().Bind(hwnd, self)) {
            if (self->m_modal)
                ::EndDialog(hwnd, -1);
            else
                ::DestroyWindow(hwnd);
            return FALSE;
        }
        self->m_hWnd = hwnd;
        if (DialogInitHook hook = g_dialogInitHook.load())
            hook(hwnd, self->m_dialogId);
    }
    const INT_PTR answer = self->Dispatch(hwnd, msg, wParam, lParam);
    // After the dialog's own set-up, which may add or restyle controls.
    if (msg == WM_INITDIALOG)
        CDisabledButtonLabel::AttachAll(hwnd);
    return answer;
}

INT_PTR CDialogImpl::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    bool handled = BeginMessage(hwnd, msg, wParam, lParam, result);
    INT_PTR adoptedAnswer = FALSE;
    bool adopted = !handled && m_adoptedProc;
    if (adopted) {
        // The window's own procedure answers what our map leaves, as before the adoption.
        adoptedAnswer =
            ::CallWindowProcA(reinterpret_cast<WNDPROC>(m_adoptedProc), hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY)
        Unbind(hwnd);
    if (EndMessage(hwnd, msg))
        return adoptedAnswer;
    if (adopted)
        return adoptedAnswer;
    if (!handled) {
        // An unhandled WM_INITDIALOG still gives the first control the focus.
        return msg == WM_INITDIALOG ? TRUE : FALSE;
    }
    if (AnswersDirectly(msg))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

void SetDialogInitHook(DialogInitHook hook) {
    g_dialogInitHook.store(hook);
}

DialogInitHook GetDialogInitHook() {
    return g_dialogInitHook.load();
}
