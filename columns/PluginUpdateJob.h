#pragma once
// One update of a plug-in column on its own worker: the plug-in's `update` turns the column's
// settings into an RSS text, which is merged into the column under the job's lock; the
// completion (new-item actions, notices) runs after the lock is released. No
// exception leaves Run; the column is completed unless the update was cancelled.
//
// The library's call runs on a thread of its own while the worker waits for it, so a stop
// ends the worker at once even while the library is blocked on its network. A call given up
// on finishes there, holding the library loaded until it has returned; the column's next
// update waits for it first, so a column never has more than one call left behind.
#include "columns/JobLock.h"
#include "foundation/WorkerThread.h"

#include <memory>

class CPluginColumn;

class CPluginUpdateJob : public CWorkerThread {
public:
    CPluginUpdateJob() = default;
    ~CPluginUpdateJob() override;

    void SetOwner(CPluginColumn* column) { m_owner = column; }
    CJobLock& GetLock() { return m_lock; }

    struct Call;

protected:
    int Run() override;

private:
    // Merge (or not) under the lock, then complete, unless cancelled.
    void Complete(std::int32_t result, const std::string* text);
    // Waits until `call` has returned; false when the job was stopped first.
    bool WaitForCall(const std::shared_ptr<Call>& call);

    CPluginColumn* m_owner = nullptr;
    CJobLock m_lock;
    // Written only by the worker; read by the owner when no worker runs.
    std::shared_ptr<Call> m_call;
};
