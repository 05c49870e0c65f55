#include "dialogs/win/DownloadTaskDialog.h"

#include <utility>

bool CDownloadTaskDialog::StartWork(CDialogTask::Work work) {
    return m_task.Start(m_hWnd, kDoneMessage, std::move(work), kProgressMessage);
}

LRESULT CDownloadTaskDialog::OnProgress(UINT, WPARAM, LPARAM, bool&) {
    m_task.GetProgress(); // lets the next report post again
    ShowProgress();
    return 0;
}

LRESULT CDownloadTaskDialog::OnDone(UINT, WPARAM, LPARAM, bool&) {
    OnWorkDone();
    return 0;
}

LRESULT CDownloadTaskDialog::OnCancel(WORD, WORD, HWND, bool&) {
    m_task.Cancel(); // returns at once; the worker stops at its next block
    OnCancelled();
    EndDialog(IDCANCEL);
    return 0;
}
