#pragma once
// When the scheduler writes the feed tree: every 300 s, but only while no update is queued or
// running (a worker may be changing a column). A save that falls due while updates are under
// way is retried every 10 s until the queue is empty. Ticks are milliseconds of a wrapping
// 32-bit clock (GetTickCount), so the elapsed time is an unsigned difference.
#include <cstdint>

class CPeriodicSave {
public:
    static constexpr std::uint32_t kInterval = 300000;
    static constexpr std::uint32_t kRetryInterval = 10000;

    // Called every scheduler tick; true when the tree is to be saved now.
    bool Tick(std::uint32_t now, bool queueEmpty);

    std::uint32_t Interval() const { return m_interval; }

private:
    bool m_started = false;
    std::uint32_t m_lastSave = 0;
    std::uint32_t m_interval = kInterval;
};
