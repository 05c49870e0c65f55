/*
 * Runs one piece of work on a worker thread and reports back to a dialog by posted messages. The
 * CDialogTask and its Worker each hold a share of one State, which is also the CTaskContext the
 * work receives, so whichever side ends last frees it. The worker records finished, failed and
 * error under the State's lock and posts the done message unless the task was cancelled. Cancel
 * hands a still-busy worker to a process-wide graveyard, and finished workers there are reaped on
 * later Start, Cancel and AbandonedCount calls.
 */
#include "framework/win/DialogTask.h"

#include "foundation/Thread.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

// Shared by the dialog's side and the worker, so either may go first.
struct CDialogTask::State : public CTaskContext {
    // Guards every field below. It is held only for short reads and writes, never across
    // PostMessageA or the work itself.
    mutable std::mutex lock;
    HWND dialog = nullptr;
    UINT doneMessage = 0;
    UINT progressMessage = 0;
    bool cancelled = false;
    bool finished = false;
    bool failed = false;
    std::string error;
    CTaskProgress progress;
    bool progressWaiting = false; // a progress message is in the dialog's queue, unread

    bool IsCancelled() const override {
        std::lock_guard<std::mutex> guard(lock);
        return cancelled;
    }

    void ReportProgress(int percent, const std::string& text) override {
        HWND notify = nullptr;
        UINT message = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            progress.percent = std::clamp(percent, 0, 100);
            progress.text = text;
            // The report is stored before this check, so GetProgress always sees the latest one.
            // For example, reports of 10, 20 and 30 that arrive before the dialog reads anything
            // post one message, and GetProgress then returns 30.
            if (cancelled || finished || !progressMessage || progressWaiting)
                return;
            progressWaiting = true;
            notify = dialog;
            message = progressMessage;
        }
        // Posted, never sent; a queue that is full or a window that is gone loses only a
        // notice, and the next report tries again.
        if (!notify || !::PostMessageA(notify, message, 0, 0)) {
            std::lock_guard<std::mutex> guard(lock);
            // Clearing the flag after a failed post lets the next report try again, instead of
            // waiting for a read that will never come.
            progressWaiting = false;
        }
    }
};

class CDialogTask::Worker : public CThread {
public:
    Worker(std::shared_ptr<State> state, Work work)
        : m_state(std::move(state)), m_work(std::move(work)) {}
    ~Worker() override { Stop(); }

protected:
    // Every throw from the work is caught here, so none leaves the thread, and it becomes failed
    // plus a text for GetError.
    int Run() override {
        bool failed = false;
        std::string error;
        try {
            m_work(*m_state);
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        } catch (...) {
            failed = true;
            error = "Unknown error";
        }
        HWND notify = nullptr;
        UINT message = 0;
        {
            std::lock_guard<std::mutex> guard(m_state->lock);
            m_state->finished = true;
            m_state->failed = failed;
            m_state->error = error;
            // A cancelled task tells no window, because its dialog may already be gone.
            if (!m_state->cancelled) {
                notify = m_state->dialog;
                message = m_state->doneMessage;
            }
        }
        // Posted, never sent: the worker does not wait for the dialog's thread.
        if (notify && message)
            ::PostMessageA(notify, message, 0, 0);
        return failed ? 1 : 0;
    }

private:
    std::shared_ptr<State> m_state;
    Work m_work;
};

namespace {
// Workers whose dialog let go of them; deleted (which joins an ended thread) once finished.
struct Graveyard {
    std::mutex lock;
    std::vector<std::unique_ptr<CThread>> workers;

    // stable_partition keeps the running workers at the front. The ended ones are moved into
    // `done`, which is destroyed after the lock is released, so the lock is not held while their
    // threads are joined.
    void Reap() {
        std::vector<std::unique_ptr<CThread>> done;
        {
            std::lock_guard<std::mutex> guard(lock);
            auto ended = std::stable_partition(workers.begin(), workers.end(),
                                               [](const auto& w) { return !w->IsFinished(); });
            std::move(ended, workers.end(), std::back_inserter(done));
            workers.erase(ended, workers.end());
        }
    }
    void Add(std::unique_ptr<CThread> worker) {
        std::lock_guard<std::mutex> guard(lock);
        workers.push_back(std::move(worker));
    }
    // Reaps first, so workers that have ended are not counted.
    size_t Count() {
        Reap();
        std::lock_guard<std::mutex> guard(lock);
        return workers.size();
    }
};

Graveyard& TheGraveyard() {
    // Never destroyed: at process exit an abandoned worker may still be running, and joining
    // it from a static destructor could hold the exit up.
    static Graveyard* graveyard = new Graveyard();
    return *graveyard;
}
} // namespace

CDialogTask::CDialogTask() = default;

CDialogTask::~CDialogTask() {
    Cancel();
}

// Refuses only while a task runs; a cancelled task can be restarted at once. A fresh State is made
// each time, so late writes from an abandoned worker go to the old State, which that worker still
// holds.
bool CDialogTask::Start(HWND dialog, UINT doneMessage, Work work, UINT progressMessage) {
    TheGraveyard().Reap();
    if (IsRunning() || !work)
        return false;
    m_worker.reset(); // a finished worker: joins at once
    m_state = std::make_shared<State>();
    m_state->dialog = dialog;
    m_state->doneMessage = doneMessage;
    m_state->progressMessage = progressMessage;
    m_worker = std::make_unique<Worker>(m_state, std::move(work));
    // The failure is recorded in the State, so GetOutcome reports Failed and GetError gives the
    // text, but no done message is posted.
    if (!m_worker->Start()) {
        m_worker.reset();
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->finished = true;
        m_state->failed = true;
        m_state->error = "The task could not be started.";
        return false;
    }
    return true;
}

void CDialogTask::Cancel() {
    if (!m_state)
        return;
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        // A task that already finished keeps its outcome: a late Cancel does not turn Succeeded
        // into Cancelled.
        if (!m_state->finished)
            m_state->cancelled = true;
    }
    // This object lets go of the worker either way: a finished one is deleted here, and a busy one
    // goes to the graveyard.
    if (m_worker) {
        m_worker->RequestStop();
        if (m_worker->IsFinished())
            m_worker.reset();
        else
            TheGraveyard().Add(std::move(m_worker));
    }
    TheGraveyard().Reap();
}

bool CDialogTask::IsRunning() const {
    if (!m_state)
        return false;
    std::lock_guard<std::mutex> guard(m_state->lock);
    // False as soon as the task is cancelled, even while its abandoned worker is still running.
    return !m_state->finished && !m_state->cancelled;
}

CDialogTask::Outcome CDialogTask::GetOutcome() const {
    if (!m_state)
        return Outcome::None;
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->cancelled)
        return Outcome::Cancelled;
    if (!m_state->finished)
        return Outcome::Running;
    return m_state->failed ? Outcome::Failed : Outcome::Succeeded;
}

std::string CDialogTask::GetError() const {
    if (!m_state)
        return std::string();
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->error;
}

CTaskProgress CDialogTask::GetProgress() const {
    if (!m_state)
        return CTaskProgress();
    std::lock_guard<std::mutex> guard(m_state->lock);
    // Allowed in a const method because only the pointed-to State changes. Clearing the flag lets
    // the next report post a message.
    m_state->progressWaiting = false;
    return m_state->progress;
}

size_t CDialogTask::AbandonedCount() {
    return TheGraveyard().Count();
}

// Polls every 5 ms, and each AbandonedCount reaps the finished workers. The unsigned subtraction
// of tick counts stays correct when GetTickCount wraps.
bool CDialogTask::WaitForAbandoned(DWORD milliseconds) {
    DWORD start = ::GetTickCount();
    while (AbandonedCount() > 0) {
        if (::GetTickCount() - start >= milliseconds)
            return false;
        ::Sleep(5);
    }
    return true;
}
