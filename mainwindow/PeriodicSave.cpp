#include "mainwindow/PeriodicSave.h"

void CPeriodicSave::TreeChanged(std::uint32_t now) {
    m_changed = true;
    m_lastChange = now;
}

bool CPeriodicSave::Tick(std::uint32_t now, bool queueEmpty) {
    if (!m_started) {
        m_started = true;
        m_lastSave = now;
    }
    const bool soonDue = m_changed && static_cast<std::uint32_t>(now - m_lastChange) >= kSoonDelay;
    const bool periodicDue = static_cast<std::uint32_t>(now - m_lastSave) > m_interval;
    if (!soonDue && !periodicDue)
        return false;
    if (!queueEmpty) {
        if (periodicDue)
            m_interval = kRetryInterval;
        return false; // a pending change is looked at again on every tick
    }
    m_interval = kInterval;
    m_lastSave = now;
    m_changed = false;
    return true;
}
