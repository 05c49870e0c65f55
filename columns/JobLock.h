#pragma once
// The lock of one column's update job. The job's merge and completion run under it, and the
// column's cancel takes it too, so a cancel either waits for a completion under way or keeps
// one from starting. The held flag makes a stray Unlock harmless.
#include <atomic>
#include <mutex>

class CJobLock {
public:
    void Lock() {
        m_mutex.lock();
        m_held.store(true);
    }
    void Unlock() {
        if (m_held.exchange(false))
            m_mutex.unlock();
    }
    bool IsHeld() const { return m_held.load(); }

private:
    std::mutex m_mutex;
    std::atomic<bool> m_held{false};
};

// Holds a job lock for a scope.
class CJobLockGuard {
public:
    explicit CJobLockGuard(CJobLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CJobLockGuard() { m_lock.Unlock(); }
    CJobLockGuard(const CJobLockGuard&) = delete;
    CJobLockGuard& operator=(const CJobLockGuard&) = delete;

private:
    CJobLock& m_lock;
};
