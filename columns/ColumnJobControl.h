#pragma once
// How a feed, web or plug-in column starts and cancels the one job that updates it, whatever
// the job does. User-interface thread.
#include "columns/Column.h"
#include "columns/JobLock.h"
#include "columns/UpdateResult.h"
#include "foundation/Thread.h"

// Starts `job` for `column`, after the column's own Update. The previous run has marked the
// column done as its last step, so its thread is at its end; a thread that cannot start ends
// the update as an error.
template <class Job, class Column> void StartColumnJob(Job& job, Column& column) {
    job.Stop();
    column.SetLastResultDetail(std::string());
    job.SetOwner(&column);
    if (!job.Start())
        column.CColumn::OnUpdateDone(ResultError);
}

// Stops `job` and leaves `column` idle with no error, as if it had not been updating.
template <class Job> void CancelColumnJob(Job& job, CColumn& column) {
    job.RequestStop();
    {
        // A completion under way ends first; one that has not begun sees the stop and skips.
        CJobLockGuard lock(job.GetLock());
    }
    job.Stop();
    column.SetUpdateState(CColumn::IDLE);
    column.SetLastResult(ResultOk);
    column.SetLastResultDetail(std::string());
    column.StampChangeTime();
}

// A job's last step, on its worker, after its lock is released: the column's completion with
// its new-item actions, new-items entry and sound, then the done mark. A mail server or a
// program may take their time there; a save or a cancel that wants the lock does not wait for
// them (a cancel stops the mail through the job's stop flag). A cancel that came after the
// merge takes over: the column is not marked done.
// `detail`: the failure's own words (the servers, the reason), shown with the result's message.
inline void FinishColumn(CColumn& column, std::int32_t result,
                         const std::string& detail = std::string()) {
    if (CThread::IsCurrentStopRequested())
        return;
    try {
        column.SetLastResultDetail(result == ResultOk ? std::string() : detail);
        column.OnUpdateDone(result);
    } catch (...) {
        column.CColumn::OnUpdateDone(ResultError);
    }
}
