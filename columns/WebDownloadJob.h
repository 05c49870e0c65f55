#pragma once
// One update of a web column on its own worker: the page download into the cache (the
// previous page kept as the old page for the change watch), then the column's page
// processing and completion under the job's lock. A byte range is asked for when the column
// limits the download.
//
// No exception leaves Run: every failure ends as the column's result.
#include "columns/JobLock.h"
#include "foundation/WorkerThread.h"

#include <atomic>
#include <string>

class CWebColumn;

class CWebDownloadJob : public CWorkerThread {
public:
    CWebDownloadJob() = default;
    ~CWebDownloadJob() override;

    void SetOwner(CWebColumn* column) { m_owner = column; }
    CJobLock& GetLock() { return m_lock; }
    bool HasNewContent() const { return m_newContent.load(); }

    // The page download (no processing); public for tests.
    void Fetch();
    // The site icon, as RSS columns fetch theirs.
    void FetchIcon();

protected:
    int Run() override;

private:
    void Complete(std::int32_t result, bool process);

    CWebColumn* m_owner = nullptr;
    std::atomic<bool> m_newContent{false};
    CJobLock m_lock;
};
