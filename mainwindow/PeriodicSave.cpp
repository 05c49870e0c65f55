#include "mainwindow/PeriodicSave.h"

bool CPeriodicSave::Tick(std::uint32_t now, bool queueEmpty) {
    if (!m_started) {
        m_started = true;
        m_lastSave = now;
    }
    if (static_cast<std::uint32_t>(now - m_lastSave) <= m_interval)
        return false;
    if (!queueEmpty) {
        m_interval = kRetryInterval;
        return false;
    }
    m_interval = kInterval;
    m_lastSave = now;
    return true;
}
