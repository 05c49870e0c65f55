#pragma once
// One update of a plug-in column on its own worker: the plug-in's `update` turns the column's
// settings into an RSS text, which is merged into the column under the job's lock. No
// exception leaves Run; the column is completed unless the update was cancelled.
#include "columns/JobLock.h"
#include "foundation/WorkerThread.h"

class CPluginColumn;

class CPluginUpdateJob : public CWorkerThread {
public:
    CPluginUpdateJob() = default;
    ~CPluginUpdateJob() override;

    void SetOwner(CPluginColumn* column) { m_owner = column; }
    CJobLock& GetLock() { return m_lock; }

protected:
    int Run() override;

private:
    // Merge (or not) and complete, under the lock, unless cancelled.
    void Complete(std::int32_t result, const std::string* text);

    CPluginColumn* m_owner = nullptr;
    CJobLock m_lock;
};
