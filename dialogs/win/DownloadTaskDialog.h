#pragma once
// A modal dialog that follows a download running on a worker (CDialogTask): each report of
// the worker shows how far it is, the end of the work goes to the dialog on its own thread,
// and Cancel lets go of the worker at once and ends the dialog with IDCANCEL. The worker stops
// at its next block on its own; what it shares with the dialog must be shared, not borrowed.
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTask.h"

class CDownloadTaskDialog : public CDialogImpl {
public:
    BEGIN_MSG_MAP(CDownloadTaskDialog)
    MESSAGE_HANDLER(kProgressMessage, OnProgress)
    MESSAGE_HANDLER(kDoneMessage, OnDone)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

protected:
    explicit CDownloadTaskDialog(int dialogId) : CDialogImpl(dialogId) {}

    // Starts the work with its progress reports; false when no worker could be started.
    bool StartWork(CDialogTask::Work work);
    // How the work ended; read in OnWorkDone.
    CDialogTask::Outcome GetOutcome() const { return m_task.GetOutcome(); }

    // Shows the worker's latest report.
    virtual void ShowProgress() = 0;
    // The work ended (it was not cancelled): the dialog shows the result and ends.
    virtual void OnWorkDone() = 0;
    // Cancel let go of the worker; the dialog ends after this returns.
    virtual void OnCancelled() {}

private:
    static constexpr UINT kProgressMessage = WM_APP + 41;
    static constexpr UINT kDoneMessage = WM_APP + 42;

    LRESULT OnProgress(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDone(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    CDialogTask m_task;
};
