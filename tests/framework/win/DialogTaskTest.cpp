// Work for a dialog on a worker thread: the dialog hears of the end by a posted message and
// shows errors itself; a cancelled task lets go at once and its worker ends on its own.
#include "controls/win/AppMessageBox.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTask.h"
#include "framework/win/DialogTemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Private message number handed to Start as the finish notice. It and WM_TASKPROGRESS (WM_APP +
// 51) bound the range that the last test checks is empty after a cancel.
const UINT WM_TASKDONE = WM_APP + 50;

// The in-memory dialog has only a Cancel button. A driver click on IDCANCEL therefore reaches
// OnCancel, and nothing else can end the dialog except the finish notice.
CDialogTemplate TaskTemplate() {
    CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0, 10, 10,
                      160, 60, "Working", "MS Shell Dlg", 8);
    t.AddControl(CDialogTemplate::Button, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 55, 40, 50,
                 14, "Cancel");
    return t;
}

// Starts its work when the dialog opens. It ends with IDOK or IDABORT when the finish notice
// arrives, or with IDCANCEL when Cancel is clicked. Its public fields let each test read what
// happened after DoModalIndirect returns.
class CTaskDialog : public CDialogImpl {
public:
    explicit CTaskDialog(CDialogTask::Work work) : m_work(std::move(work)) {}
    CDialogTask m_task;
    CDialogTask::Outcome m_outcome = CDialogTask::Outcome::None;
    // Milliseconds spent inside Cancel alone. The cancel test needs this under 100 even though the
    // worker goes on sleeping for 300.
    DWORD m_cancelTicks = 0;
    bool m_workerThreadShowedNothing = true;

    BEGIN_MSG_MAP(CTaskDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
    MESSAGE_HANDLER(WM_TASKDONE, OnTaskDone)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    LRESULT OnInit(UINT, WPARAM, LPARAM, bool&) {
        // Started in WM_INITDIALOG because m_hWnd must already exist as the target of the finish
        // notice.
        m_task.Start(m_hWnd, WM_TASKDONE, m_work);
        return TRUE;
    }
    LRESULT OnTaskDone(UINT, WPARAM, LPARAM, bool&) {
        // The outcome is read only when the notice arrives. Failed leads to an error box and
        // IDABORT; every other outcome ends with IDOK.
        m_outcome = m_task.GetOutcome();
        if (m_outcome == CDialogTask::Outcome::Failed) {
            // Shown here, on the dialog's thread, after the worker has ended.
            AppMessageBox(m_hWnd, m_task.GetError(), "Task", MB_OK | MB_ICONHAND);
            EndDialog(IDABORT);
        } else {
            EndDialog(IDOK);
        }
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, bool&) {
        // Only the Cancel call is timed. A Cancel that waited for its worker would take at least
        // the worker's 300 ms way out.
        DWORD start = ::GetTickCount();
        m_task.Cancel();
        m_cancelTicks = ::GetTickCount() - start;
        // Read straight after Cancel, before the worker has returned; the cancel test expects
        // Cancelled here.
        m_outcome = m_task.GetOutcome();
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    CDialogTask::Work m_work;
};
} // namespace

TEST(DialogTask, FinishedWorkIsReportedToTheDialog) {
    CDialogTemplate t = TaskTemplate();
    // Atomic because the worker thread writes it and the test thread reads it after the dialog
    // ends.
    std::atomic<DWORD> workerThread{0};
    CTaskDialog dialog([&](CTaskContext&) {
        workerThread = ::GetCurrentThreadId();
        ::Sleep(20);
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDOK);
    EXPECT_EQ(dialog.m_outcome, CDialogTask::Outcome::Succeeded);
    // The work ran on a thread other than the one running the dialog's modal loop.
    EXPECT_NE(workerThread.load(), ::GetCurrentThreadId());
}

TEST(DialogTask, ErrorsAreShownByTheDialogAfterwards) {
    CDialogTemplate t = TaskTemplate();
    std::string shown;
    DWORD shownOn = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.Index() == 1) { // the error box opened over the task dialog
            shown = d.Text(IDMBTEXT);
            // Records the thread that owns the error box's window. It is compared with the test
            // thread, which runs the task dialog, to show the box was not opened by the worker.
            shownOn = ::GetWindowThreadProcessId(d.Hwnd(), nullptr);
            d.Click(IDOK);
        }
    });
    // The exception's message becomes GetError and the text of the box, and the dialog ends with
    // IDABORT.
    CTaskDialog dialog([](CTaskContext&) { throw std::runtime_error("Connection refused"); });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDABORT);
    EXPECT_EQ(dialog.m_outcome, CDialogTask::Outcome::Failed);
    EXPECT_EQ(shown, "Connection refused");
    EXPECT_EQ(shownOn, ::GetCurrentThreadId());
}

TEST(DialogTask, CancelledTaskReturnsAtOnceAndItsWorkerEndsAlone) {
    CDialogTemplate t = TaskTemplate();
    // What the worker touches after it was abandoned lives as long as the worker needs it.
    auto trace = std::make_shared<std::atomic<int>>(0);
    {
        // The driver waits until the worker has stored 1. The Cancel click therefore lands while
        // the work is inside its IsCancelled loop.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            while (trace->load() == 0)
                ::Sleep(1); // the work is under way
            d.Click(IDCANCEL);
        });
        CTaskDialog dialog([trace](CTaskContext& context) {
            trace->store(1);
            while (!context.IsCancelled())
                ::Sleep(5);
            ::Sleep(300); // a slow way out, long after the dialog is gone
            trace->store(2);
        });
        EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDCANCEL);
        EXPECT_LT(dialog.m_cancelTicks, 100u);
        EXPECT_EQ(dialog.m_outcome, CDialogTask::Outcome::Cancelled);
    } // the dialog and its task object are gone; the worker is still sleeping
    // Still 1, not 2: leaving the block did not wait for the worker, which is still inside its 300
    // ms sleep.
    EXPECT_EQ(trace->load(), 1);
    // The count is static and covers all task objects. It is at least 1 here because this test's
    // worker is still running after its task object was destroyed.
    EXPECT_GE(CDialogTask::AbandonedCount(), 1u);
    // Waits up to 5000 ms for abandoned workers. Afterwards this worker has stored 2 and the count
    // is back to 0.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(5000));
    EXPECT_EQ(trace->load(), 2);
    EXPECT_EQ(CDialogTask::AbandonedCount(), 0u);
}

// A task can run with no window at all, using a null target and message 0, and can then be polled
// with IsRunning.
TEST(DialogTask, OneTaskAtATime) {
    CDialogTask task;
    auto release = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(task.Start(nullptr, 0, [release](CTaskContext&) {
        while (!*release)
            ::Sleep(1);
    }));
    EXPECT_TRUE(task.IsRunning());
    // A second Start while the first work still runs is refused with false, and the running work
    // is left alone.
    EXPECT_FALSE(task.Start(nullptr, 0, [](CTaskContext&) {}));
    *release = true;
    while (task.IsRunning())
        ::Sleep(1);
    EXPECT_EQ(task.GetOutcome(), CDialogTask::Outcome::Succeeded);
    // A thrown value that is not a std::exception still ends as Failed, with the text "Unknown
    // error".
    EXPECT_TRUE(task.Start(nullptr, 0, [](CTaskContext&) { throw 42; }));
    while (task.IsRunning())
        ::Sleep(1);
    EXPECT_EQ(task.GetOutcome(), CDialogTask::Outcome::Failed);
    EXPECT_EQ(task.GetError(), "Unknown error");
}

namespace {
// Passed as the optional fourth argument of Start to switch on progress notices.
const UINT WM_TASKPROGRESS = WM_APP + 51;

// Shows each progress report it reads; slow to read, so reports pile up behind one notice.
class CProgressDialog : public CDialogImpl {
public:
    explicit CProgressDialog(CDialogTask::Work work) : m_work(std::move(work)) {}
    CDialogTask m_task;
    // Each report read, in the order read; fewer than were made when reports pile up.
    std::vector<CTaskProgress> m_seen;
    // The progress as read at the finish notice, which the test expects to be the last report
    // made.
    CTaskProgress m_final;
    // Turns false when a report read has a lower percent than the one read before it.
    bool m_orderKept = true;

    BEGIN_MSG_MAP(CProgressDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInit)
    MESSAGE_HANDLER(WM_TASKPROGRESS, OnProgress)
    MESSAGE_HANDLER(WM_TASKDONE, OnTaskDone)
    END_MSG_MAP()

    LRESULT OnInit(UINT, WPARAM, LPARAM, bool&) {
        m_task.Start(m_hWnd, WM_TASKDONE, m_work, WM_TASKPROGRESS);
        return TRUE;
    }
    LRESULT OnProgress(UINT, WPARAM, LPARAM, bool&) {
        // GetProgress returns the latest report, not a queue entry. Reports made between two
        // notices are never seen, which is why m_seen stays short.
        CTaskProgress progress = m_task.GetProgress();
        if (!m_seen.empty() && progress.percent < m_seen.back().percent)
            m_orderKept = false;
        m_seen.push_back(progress);
        SetWindowText(progress.text);
        ::Sleep(5);
        return 0;
    }
    LRESULT OnTaskDone(UINT, WPARAM, LPARAM, bool&) {
        // Read after the worker ended, so this holds the last report: percent 100 and "done".
        m_final = m_task.GetProgress();
        EndDialog(IDOK);
        return 0;
    }

private:
    CDialogTask::Work m_work;
};
} // namespace

TEST(DialogTask, ProgressReachesTheDialogWithoutFloodingIt) {
    CDialogTemplate t = TaskTemplate();
    const int kReports = 400;
    CProgressDialog dialog([&](CTaskContext& context) {
        // With 400 reports, i * 100 / 400 gives 0 for i = 1, 1 for i = 4 and 100 for i = 400.
        // Percents never fall, which is what m_orderKept checks.
        for (int i = 1; i <= kReports; ++i)
            context.ReportProgress(i * 100 / kReports, "step " + std::to_string(i));
        context.ReportProgress(250, "done"); // clamped to 100
    });
    EXPECT_EQ(dialog.DoModalIndirect(t.Get(), nullptr), IDOK);
    ASSERT_FALSE(dialog.m_seen.empty());
    // One notice waits at a time: the dialog read far fewer than the work reported.
    EXPECT_LT(dialog.m_seen.size(), static_cast<size_t>(kReports));
    EXPECT_TRUE(dialog.m_orderKept);
    EXPECT_EQ(dialog.m_final.percent, 100);
    EXPECT_EQ(dialog.m_final.text, "done");
}

// A plain window that is never pumped. Any notice posted to it would still be waiting in the queue
// at the end.
TEST(DialogTask, ProgressAfterCancelReachesNoWindow) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    {
        CDialogTask task;
        ASSERT_TRUE(task.Start(
            window, WM_TASKDONE,
            [cancelled](CTaskContext& context) {
                while (!context.IsCancelled())
                    ::Sleep(1);
                // Reported after the cancel; no notice for it may reach the window.
                context.ReportProgress(50, "too late");
                *cancelled = true;
            },
            WM_TASKPROGRESS));
        // Cancel while the worker spins. The task object is then destroyed at the end of the
        // block, leaving the worker abandoned.
        task.Cancel();
    }
    // Waits until the worker has finished, so its late ReportProgress has already run before the
    // queue is checked.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(5000));
    EXPECT_TRUE(cancelled->load());
    MSG msg;
    // Looks for any message from WM_TASKDONE to WM_TASKPROGRESS for this window. Neither the
    // finish nor the progress notice was posted after the cancel.
    EXPECT_FALSE(::PeekMessageA(&msg, window, WM_TASKDONE, WM_TASKPROGRESS, PM_REMOVE));
    ::DestroyWindow(window);
}
