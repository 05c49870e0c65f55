/*
 * Shows a modal progress box while CDialogTask runs the task. OnInitDialog starts the timer and
 * the worker, and OnTimer moves the bar. The posted done message or Cancel leads to Finish, which
 * stops the timer before ending the dialog.
 */
#include "dialogs/win/TaskProgressDialog.h"

#include "resources/MoreDialogIds.h"

#include <atomic>
#include <commctrl.h>
#include <memory>
#include <utility>

CTaskProgressDialog::CTaskProgressDialog(std::string caption, std::string text, Task task)
    : CDialogImpl(IDD_TASK_PROGRESS), m_caption(std::move(caption)), m_text(std::move(text)),
      m_task(std::move(task)) {}

CTaskProgressDialog::~CTaskProgressDialog() = default;

LRESULT CTaskProgressDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    ::SetWindowTextA(m_hWnd, m_caption.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_TASK_PROGRESS_TEXT, m_text.c_str());
    m_bar.SubclassWindow(::GetDlgItem(m_hWnd, IDC_TASK_PROGRESS_BAR));
    m_bar.UpdateLayout();
    m_timerOn = ::SetTimer(m_hWnd, kTimerId, kTimerMs, nullptr) != 0;

    // The answer lives in shared storage, so a worker still running after Cancel writes into
    // memory it co-owns rather than into the destroyed dialog.
    auto answer = std::make_shared<std::atomic<bool>>(false);
    Task task = m_task; // the worker keeps its own copy
    m_answer = answer;
    const bool started = m_worker.Start(m_hWnd, kDoneMessage, [task, answer](CTaskContext& c) {
        answer->store(task ? task(c) : false);
    });
    // If the worker cannot start, the dialog ends at once with IDCANCEL.
    if (!started)
        Finish(IDCANCEL);
    return TRUE;
}

LRESULT CTaskProgressDialog::OnTimer(UINT, WPARAM timerId, LPARAM, bool& handled) {
    if (timerId != kTimerId) {
        // Other timers pass on unhandled.
        handled = false;
        return 0;
    }
    // Nothing tells how far the task is: the bar runs round while it works.
    if (m_bar.GetPos() >= 100)
        m_bar.SetPos(0);
    else
        m_bar.StepIt();
    return 0;
}

LRESULT CTaskProgressDialog::OnDone(UINT, WPARAM, LPARAM, bool&) {
    const CDialogTask::Outcome outcome = m_worker.GetOutcome();
    if (outcome == CDialogTask::Outcome::Failed)
        m_error = m_worker.GetError();
    // Only a run that succeeded and answered true gives IDOK; a failure, a false answer or a
    // missing answer all give IDCANCEL.
    const bool ok = outcome == CDialogTask::Outcome::Succeeded && m_answer && m_answer->load();
    Finish(ok ? IDOK : IDCANCEL);
    return 0;
}

LRESULT CTaskProgressDialog::OnCancel(WORD, WORD, HWND, bool&) {
    m_worker.Cancel(); // returns at once; the worker's late result is dropped
    Finish(IDCANCEL);
    return 0;
}

LRESULT CTaskProgressDialog::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    if (m_timerOn)
        ::KillTimer(m_hWnd, kTimerId);
    m_timerOn = false;
    handled = false;
    return 0;
}

void CTaskProgressDialog::Finish(INT_PTR result) {
    // m_timerOn keeps the timer from being killed twice, here and again in OnDestroy.
    if (m_timerOn)
        ::KillTimer(m_hWnd, kTimerId);
    m_timerOn = false;
    EndDialog(result);
}
