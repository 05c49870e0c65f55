#pragma once
// Runs one piece of work for a dialog on a worker thread (CThread). The work looks at the
// cancel flag at its own checkpoints; Cancel returns at once and the worker, if still busy,
// is abandoned: it finishes on its own later, tells no window, and is reaped. When the work
// ends (not cancelled), the dialog gets `doneMessage` posted and then reads the outcome on its
// own thread, which is where errors are shown: the worker never shows a message box, sets a
// timer or ends the dialog.
//
// Progress: the work may report how far it is (ReportProgress); when the task was started
// with a progress message, that message is posted to the dialog, at most one waiting at a
// time, and the dialog reads the latest report with GetProgress. A report after a cancel
// reaches no window.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

// How far a task is: a percentage (0-100, clamped) and a line of text for the dialog.
struct CTaskProgress {
    int percent = 0;
    std::string text;
};

class CTaskContext {
public:
    virtual ~CTaskContext() = default;
    virtual bool IsCancelled() const = 0;
    // Called by the work on its own thread; never waits for the dialog.
    virtual void ReportProgress(int percent, const std::string& text = std::string()) = 0;
};

class CDialogTask {
public:
    // Thrown by or returned from the work: a failure whose text the dialog shows.
    using Work = std::function<void(CTaskContext& context)>;
    enum class Outcome { None, Running, Succeeded, Failed, Cancelled };

    CDialogTask();
    // Cancels (without waiting) when the task is still running.
    ~CDialogTask();
    CDialogTask(const CDialogTask&) = delete;
    CDialogTask& operator=(const CDialogTask&) = delete;

    // Starts the work; when it ends, `doneMessage` is posted to `dialog` (wParam and lParam
    // 0). With a `progressMessage`, reports of the work post that message (wParam and lParam
    // 0) while none is waiting unread. False when a task is still running or no thread can
    // be made.
    bool Start(HWND dialog, UINT doneMessage, Work work, UINT progressMessage = 0);
    // Asks the work to stop and lets go of it at once.
    void Cancel();

    bool IsRunning() const;
    // Read on the dialog's thread after the done message.
    Outcome GetOutcome() const;
    // The failure's text (an exception's what(), or a fixed text for other throws).
    std::string GetError() const;
    // The latest progress report; reading it lets the next report post the message again.
    CTaskProgress GetProgress() const;

    // Abandoned workers still running; for shut-down and tests.
    static size_t AbandonedCount();
    // Waits up to `milliseconds` for every abandoned worker to end; true when none is left.
    static bool WaitForAbandoned(DWORD milliseconds);

    struct State;

private:
    class Worker;
    std::shared_ptr<State> m_state;
    std::unique_ptr<Worker> m_worker;
};
