#pragma once
// One background activity on its own thread. The owner starts it, may ask it to stop and
// waits for it; the work itself is the derived class's Run, which looks at
// IsStopRequested() at its own checkpoints.
//
// A class that overrides Run must call Stop() first thing in its own destructor. By the time
// a base destructor runs, the derived members (and the derived Run's view of the object) are
// already gone while the thread may still be inside Run; stopping there would race with the
// destruction. The base destructor still stops a thread as a last resort, which is sound
// only for classes that keep the base Run.
#include <atomic>
#include <thread>

class CThread {
public:
    CThread() = default;
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts a fresh thread on Run with the stop flag cleared. False when a thread is still
    // held (Stop it first) or when the system cannot create one.
    virtual bool Start();
    // Asks the thread to stop, waits for Run to return and releases the thread. Returns at
    // once when no thread is held.
    virtual void Stop();
    // Sets the stop flag; false when no thread is held.
    bool RequestStop();

    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
    // A thread is held from Start until Stop, also after Run has returned.
    bool HasThread() const { return m_thread.joinable(); }
    // Run has returned (or no thread was ever started).
    bool IsFinished() const { return !m_running.load(std::memory_order_acquire); }
    // What the last Run returned (-1 when it ended by an exception).
    int GetExitCode() const { return m_exitCode.load(std::memory_order_acquire); }
    // Inside a Run: whether the calling thread's own CThread was asked to stop; false on any
    // other thread. Code deep below a job that waits on a peer (the new-item mail) gives way
    // to a cancel through it without being handed the job.
    static bool IsCurrentStopRequested();

protected:
    virtual int Run();

private:
    static void ThreadEntry(CThread* self);

    std::thread m_thread;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_exitCode{0};
};
