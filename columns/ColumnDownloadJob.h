#pragma once
// What the update job of a feed column and that of a web column do alike on their worker: a
// column that reads a local file goes straight to its processing; any other downloads, then
// fetches its site icon (whose failures change nothing), then completes. An HTTP error or an
// update failure completes the column with its result; a cancel ends the run without
// completing it.
//
// No exception leaves Run: every failure ends as the column's result.
#include "columns/JobLock.h"
#include "foundation/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <string>

class CColumnDownloadJob : public CWorkerThread {
public:
    bool HasNewContent() const { return m_newContent.load(); }
    CJobLock& GetLock() { return m_lock; }

    // The download (no processing); public for the jobs' own tests.
    virtual void Fetch() = 0;
    // The site icon, at most every 30 days; errors propagate.
    virtual void FetchIcon() = 0;

    // A request's status callback, its `user` the job's StatusUser(): reads end once a cancel
    // asked for it.
    static void StopWhenCancelled(int code, std::uintptr_t, std::uintptr_t, void* user);
    void* StatusUser() { return this; }

protected:
    int Run() final;

    // True, with what the processing needs set, when the column reads a local file.
    virtual bool TakeLocalFile() = 0;
    // Processes what came (`process`) or not under the lock, then completes the column
    // outside it (FinishColumn), unless cancelled.
    virtual void Complete(std::int32_t result, bool process) = 0;

    std::atomic<bool> m_newContent{false};
    // The validators (ETag, Last-Modified) of the reply that brought new content. They reach
    // the column only with the processing, under the lock: a save taken before then must not
    // store them with the old items, or the next request would be answered "not modified" and
    // the new content never processed. Worker only.
    bool m_hasReplyValidators = false;
    // The failure's own words when they say more than its result (HTTP::CHttpExeption's
    // text naming the servers and the reason). Worker only.
    std::string m_resultDetail;
    std::string m_replyETag;
    std::string m_replyLastModified;
    CJobLock m_lock;
};
