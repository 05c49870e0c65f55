/*
 * Keeps one process-wide hook set under a mutex and hands out copies.
 */
#include "columns/UpdateHooks.h"

#include <mutex>

namespace {

std::mutex g_lock;
CUpdateHooks g_hooks;

} // namespace

void SetUpdateHooks(const CUpdateHooks& hooks) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_hooks = hooks;
}

CUpdateHooks GetUpdateHooks() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_hooks;
}

// The hooks are copied once, so the unregister call matches the handler that registered, even if
// SetUpdateHooks runs meanwhile.
CJobRegistration::CJobRegistration(CThread* job) : m_job(job), m_hooks(GetUpdateHooks()) {
    if (m_hooks.registerJob)
        m_hooks.registerJob(m_job);
}

CJobRegistration::~CJobRegistration() {
    if (m_hooks.unregisterJob)
        m_hooks.unregisterJob(m_job);
}
