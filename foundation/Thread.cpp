#include "foundation/Thread.h"

#include <system_error>

namespace {

thread_local const CThread* t_current = nullptr;

} // namespace

bool CThread::IsCurrentStopRequested() {
    return t_current && t_current->IsStopRequested();
}

CThread::~CThread() {
    Stop();
}

bool CThread::Start() {
    if (m_thread.joinable())
        return false;
    m_stopRequested.store(false, std::memory_order_release);
    m_running.store(true, std::memory_order_release);
    try {
        m_thread = std::thread(&CThread::ThreadEntry, this);
    } catch (const std::system_error&) {
        m_running.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

bool CThread::RequestStop() {
    if (!m_thread.joinable())
        return false;
    m_stopRequested.store(true, std::memory_order_release);
    return true;
}

void CThread::Stop() {
    if (!m_thread.joinable())
        return;
    RequestStop();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // A worker stopping itself cannot wait for itself; let it end on its own.
        m_thread.detach();
        return;
    }
    m_thread.join();
}

int CThread::Run() {
    return 0;
}

void CThread::ThreadEntry(CThread* self) {
    int code = -1;
    t_current = self;
    // Nothing may leave a thread entry: an escaping exception would end the process.
    try {
        code = self->Run();
    } catch (...) {
        code = -1;
    }
    t_current = nullptr;
    self->m_exitCode.store(code, std::memory_order_release);
    self->m_running.store(false, std::memory_order_release);
}
