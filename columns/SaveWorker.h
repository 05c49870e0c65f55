#pragma once
// Writes saves on a thread of its own, one at a time, so that the interface thread never waits
// for the disk. A save handed over while another is being written waits for it; a newer one
// replaces one that still waits (only the newest state of a file is worth writing). Wait
// blocks until everything handed over is on disk: the program's final save comes after it.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CSaveWorker {
public:
    // Writes the file; false when it failed. It must not throw.
    using Job = std::function<bool()>;

    CSaveWorker() = default;
    // Writes what was handed over, then ends the thread.
    ~CSaveWorker();
    CSaveWorker(const CSaveWorker&) = delete;
    CSaveWorker& operator=(const CSaveWorker&) = delete;

    void Submit(Job job);
    // Waits until nothing is written or waiting. The result of the last save written (true
    // when none was).
    bool Wait();
    bool IsIdle() const;
    // Saves written so far, and saves that a newer one replaced before they were written.
    int WrittenCount() const;
    int ReplacedCount() const;

private:
    void Loop();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Job m_waiting;
    bool m_writing = false;
    bool m_quit = false;
    bool m_lastOk = true;
    int m_written = 0;
    int m_replaced = 0;
    std::thread m_thread;
};
