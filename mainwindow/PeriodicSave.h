#pragma once
// When the scheduler writes the feed tree: every 300 s, but only while no update is queued or
// running (a worker may be changing a column). A save that falls due while updates are under
// way is retried every 10 s until the queue is empty. Ticks are milliseconds of a wrapping
// 32-bit clock (GetTickCount), so the elapsed time is an unsigned difference.
//
// A change the user makes to the tree (an entry added, deleted, moved, renamed or edited, a
// list imported) is saved soon, so a crash does not take it: once the tree has been quiet for
// kSoonDelay, at the first tick with an empty queue. Changes that come in a burst (an import of
// a thousand feeds, a group deleted with its feeds) each push the save back and cost one save.
#include <cstdint>

class CPeriodicSave {
public:
    static constexpr std::uint32_t kInterval = 300000;
    static constexpr std::uint32_t kRetryInterval = 10000;
    static constexpr std::uint32_t kSoonDelay = 2000;

    // Called every scheduler tick; true when the tree is to be saved now.
    bool Tick(std::uint32_t now, bool queueEmpty);
    // The user changed the tree at `now`.
    void TreeChanged(std::uint32_t now);

    std::uint32_t Interval() const { return m_interval; }
    bool IsSavePending() const { return m_changed; }

private:
    bool m_started = false;
    std::uint32_t m_lastSave = 0;
    std::uint32_t m_interval = kInterval;
    bool m_changed = false;
    std::uint32_t m_lastChange = 0;
};
