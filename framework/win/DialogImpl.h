#pragma once
// The base of our dialogs: modal or modeless, from a dialog resource or from a template built
// in memory (CDialogTemplate). The object is bound at WM_INITDIALOG through its lParam. Every
// dialog passes through the dialog-init hook (the program translates it by its resource id
// there) before its own WM_INITDIALOG handler runs, so a handler that sets texts has the last
// word. No exception leaves the dialog procedure.
#include "framework/win/MessageMap.h"
#include "framework/win/Window.h"

class CDialogImpl : public CWindow, public CMessageMap {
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
    // Called after the dialog's last message; a modeless dialog made with new may delete
    // itself here.
    virtual void OnFinalMessage(HWND) {}

    static CDialogImpl* FromHandle(HWND hwnd);

protected:
    // For property pages: the dialog procedure that binds at WM_INITDIALOG with the object
    // found through `bindFrom`.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Runs before the message map; a page answers its sheet's notifications here.
    virtual bool PreProcessMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    int m_dialogId = 0;

private:
    static INT_PTR BindAndDispatch(CDialogImpl* self, HWND hwnd, UINT msg, WPARAM wParam,
                                   LPARAM lParam);
    bool m_modal = false;
    int m_depth = 0;
    bool m_finalPending = false;
};

// Called for every dialog and property page once it is bound, before its own WM_INITDIALOG
// handler, with its resource id. Start-up sets it (the interface language lives above the
// framework); none is set by default. Set before the first dialog opens.
using DialogInitHook = void (*)(HWND dialog, int dialogId);
void SetDialogInitHook(DialogInitHook hook);
DialogInitHook GetDialogInitHook();
