#pragma once
// How a feed, web or plug-in column starts and cancels the one job that updates it, whatever
// the job does. User-interface thread.
#include "columns/Column.h"
#include "columns/JobLock.h"
#include "columns/UpdateResult.h"
#include "foundation/Thread.h"

// Starts `job` for `column`, after the column's own Update. The previous run's thread has
// ended or is at its very end (the queue starts a column only once IsReadyToStart says so);
// a thread that cannot start ends the update as an error.
template <class Job, class Column> void StartColumnJob(Job& job, Column& column) {
    job.Stop();
    column.SetLastResultDetail(std::string());
    // Only now: a thread of the run before, stopped but still ending, could claim this one.
    column.OpenRun();
    job.SetOwner(&column);
    if (!job.Start() && column.ClaimRunEnd())
        column.CColumn::OnUpdateDone(ResultError);
}

// A run ended by a cancel: idle with no error, as if it had not been updating.
inline void EndRunCancelled(CColumn& column) {
    column.SetLastResult(ResultOk);
    column.SetLastResultDetail(std::string());
    column.StampChangeTime();
    column.SetUpdateState(CColumn::IDLE);
}

// Stops `job` and leaves `column` idle with no error, as if it had not been updating.
template <class Job> void CancelColumnJob(Job& job, CColumn& column) {
    job.RequestStop();
    {
        // A completion under way ends first; one that has not begun sees the stop and skips.
        CJobLockGuard lock(job.GetLock());
    }
    job.Stop();
    EndRunCancelled(column);
}

// Asks `job` to stop and waits for nothing: neither for its thread, which ends at its next
// look at the stop (a transport polls it a few times a second), nor for its lock. A running
// column whose run the cancel claims is idle at once, and the job, finding the run claimed,
// writes nothing into it. When the job claimed the run first (its merge or completion under
// way), it sees the stop and ends the run itself: false. The column's next update waits until
// this thread has ended (IsReadyToStart), since the job and its thread serve one run at a time.
template <class Job> bool RequestColumnJobStop(Job& job, CColumn& column) {
    job.RequestStop();
    if (column.GetUpdateState() == CColumn::RUNNING && !column.ClaimRunEnd())
        return false;
    EndRunCancelled(column);
    return true;
}

// A job's last step, on its worker, after its lock is released: the column's completion with
// its new-item actions, new-items entry and sound, then the done mark. A mail server or a
// program may take their time there; a save or a cancel that wants the lock does not wait for
// them (a cancel stops the mail through the job's stop flag). A cancel that came after the
// merge takes over: the column is left idle, not done. Called only by the job that claimed
// the run's end (CColumn::ClaimRunEnd), or by one whose cancel waits for its thread.
// `detail`: the failure's own words (the servers, the reason), shown with the result's message.
inline void FinishColumn(CColumn& column, std::int32_t result,
                         const std::string& detail = std::string()) {
    if (CThread::IsCurrentStopRequested()) {
        EndRunCancelled(column);
        return;
    }
    try {
        column.SetLastResultDetail(result == ResultOk ? std::string() : detail);
        column.OnUpdateDone(result);
    } catch (...) {
        column.CColumn::OnUpdateDone(ResultError);
    }
}
