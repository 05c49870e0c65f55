/*
 * Decides on each tick which tree files are due, from the time of the last save and the times of
 * pending changes. The Changed methods only record times; Tick clears them when it asks for a
 * write.
 */
#include "mainwindow/PeriodicSave.h"

namespace {
bool Elapsed(std::uint32_t now, std::uint32_t since, std::uint32_t span) {
    // The unsigned difference stays right across the counter's wrap: since 4294967200 and now 100
    // give 196.
    return static_cast<std::uint32_t>(now - since) >= span;
}
} // namespace

void CPeriodicSave::TreeChanged(std::uint32_t now) {
    m_changed = true;
    m_lastChange = now;
}

void CPeriodicSave::MarksChanged(std::uint32_t now) {
    if (m_marked)
        return; // the first unsaved mark sets the time
    m_marked = true;
    m_firstMark = now;
}

void CPeriodicSave::MemoriesChanged(std::uint32_t now) {
    m_memoriesChanged = true;
    m_lastMemoriesChange = now;
}

int CPeriodicSave::Tick(std::uint32_t now) {
    // The periodic interval counts from the first tick, not from zero.
    if (!m_started) {
        m_started = true;
        m_lastSave = now;
    }
    int files = None;
    const bool soonDue = m_changed && Elapsed(now, m_lastChange, kSoonDelay);
    const bool marksDue =
        m_marked && Elapsed(now, m_firstMark, kSoonDelay) && Elapsed(now, m_lastSave, kMarksGap);
    const bool periodicDue = static_cast<std::uint32_t>(now - m_lastSave) > kInterval;
    if (soonDue || marksDue || periodicDue) {
        // A columns save writes the whole tree, so it clears pending tree changes and marks
        // together.
        m_lastSave = now;
        m_changed = false;
        m_marked = false;
        files |= Columns;
    }
    if (m_memoriesChanged && Elapsed(now, m_lastMemoriesChange, kSoonDelay)) {
        m_memoriesChanged = false;
        files |= Memories;
    }
    return files;
}
