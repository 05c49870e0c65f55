#pragma once
// The base of our dialogs: modal or modeless, from a dialog resource or from a template built
// in memory (CDialogTemplate). The object is bound at WM_INITDIALOG through its lParam. Every
// dialog is translated by its resource id (TranslateDialog) before its own WM_INITDIALOG
// handler runs, so a handler that sets texts has the last word. No exception leaves the
// dialog procedure: it is reported (CDispatchCore) and the message gets the default.
#include "framework/win/DialogMessageFilter.h"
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
    // Modeless: the dialog window, or none. A modeless dialog ends with DestroyWindow. While
    // it lives, a filter on the thread's message loop (when there is one) gives it the
    // keyboard navigation of a modal dialog.
    HWND Create(HWND owner);
    HWND CreateIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner);
    bool EndDialog(INT_PTR result);

    // Takes over a dialog window someone else made (a plug-in's settings page): this map
    // answers first, and what it leaves goes to the window's own dialog procedure. The window
    // is not translated, and it is given back (not destroyed) when the object goes. False
    // when the object has a window already, or `dialog` is not of the system's dialog class
    // or is one of ours.
    bool Adopt(HWND dialog);
    // Gives an adopted window its own procedure back and lets go of it; returns the window.
    HWND Disown();
    bool IsAdopted() const { return m_adoptedProc != nullptr; }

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
    void Unbind(HWND hwnd);

    bool m_modal = false;
    DLGPROC m_adoptedProc = nullptr;
    CDialogMessageFilter m_keys;
};
