#pragma once
// The base of our dialogs: modal or modeless, from a dialog resource or from a template built
// in memory (CDialogTemplate). The object is bound at WM_INITDIALOG through its lParam. Every
// dialog is translated by its resource id (TranslateDialog) before its own WM_INITDIALOG
// handler runs, so a handler that sets texts has the last word. No exception leaves the
// dialog procedure: it is reported (CDispatchCore) and the message gets the default.
#include "framework/win/DispatchCore.h"
#include "framework/win/Window.h"

class CDialogImpl : public CWindow, public CDispatchCore {
public:
    // `dialogId` is the resource of the dialog (0 for a dialog built only in memory).
    explicit CDialogImpl(int dialogId = 0) : m_dialogId(dialogId) {}
    ~CDialogImpl() override;
    CDialogImpl(const CDialogImpl&) = delete;
    CDialogImpl& operator=(const CDialogImpl&) = delete;

    // Modal: the value passed to EndDialog, or -1 when the dialog could not be made.
    INT_PTR DoModal(HWND owner = ::GetActiveWindow());
    INT_PTR DoModalIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner = ::GetActiveWindow());
    // Modeless: the dialog window, or none. A modeless dialog ends with DestroyWindow; add it
    // to the thread's message loop as a filter (IsDialogMessage) for keyboard navigation.
    HWND Create(HWND owner);
    HWND CreateIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner);
    bool EndDialog(INT_PTR result);

    int GetDialogId() const { return m_dialogId; }
    bool IsModal() const { return m_modal; }

    static CDialogImpl* FromHandle(HWND hwnd);

protected:
    // For property pages: the dialog procedure that binds at WM_INITDIALOG with the object
    // found through `bindFrom`.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    int m_dialogId = 0;

private:
    static INT_PTR BindAndDispatch(CDialogImpl* self, HWND hwnd, UINT msg, WPARAM wParam,
                                   LPARAM lParam);
    bool m_modal = false;
};
