#include "columns/SaveWorker.h"

CSaveWorker::~CSaveWorker() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CSaveWorker::Submit(Job job) {
    // A replaced save lets go of what it held (a whole tree's items) outside the lock.
    Job replaced;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_waiting)
            ++m_replaced;
        replaced = std::move(m_waiting);
        m_waiting = std::move(job);
        if (!m_thread.joinable())
            m_thread = std::thread(&CSaveWorker::Loop, this);
    }
    m_wake.notify_all();
}

bool CSaveWorker::Wait() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_idle.wait(lock, [this] { return !m_writing && !m_waiting; });
    return m_lastOk;
}

bool CSaveWorker::IsIdle() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_writing && !m_waiting;
}

int CSaveWorker::WrittenCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_written;
}

int CSaveWorker::ReplacedCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_replaced;
}

void CSaveWorker::Loop() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_waiting; });
        // What was handed over before the end is still written.
        if (!m_waiting)
            return;
        Job job = std::move(m_waiting);
        m_waiting = nullptr;
        m_writing = true;
        lock.unlock();
        bool ok = false;
        // Nothing may leave a thread entry.
        try {
            ok = job();
        } catch (...) {
            ok = false;
        }
        // The job's captures (a whole tree's bytes) go before the next one is taken.
        job = nullptr;
        lock.lock();
        m_writing = false;
        m_lastOk = ok;
        ++m_written;
        if (!m_waiting)
            m_idle.notify_all();
    }
}
