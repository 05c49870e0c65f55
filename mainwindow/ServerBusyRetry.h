#pragma once
// The columns whose update was refused because a server still held an earlier request
// (ResultServerBusy, whose words promise an update once the server lets go). When a call left
// behind has ended since a refusal, the refused columns are queued again, a few per tick, so
// a server that lets go of one call is not met by every feed of it at once. One that is still
// busy refuses them again at once, without a connection, and they wait for the next call to
// end. Runs on the user-interface thread, from the engine's tick.
#include <cstdint>
#include <vector>

class CColumn;

class CServerBusyRetry {
public:
    // Columns queued again per tick at most.
    static constexpr std::size_t kPerTick = 4;

    // The tick's retired columns, with the count of ended left-behind calls read before they
    // were retired. A refusal seen now happened after the previous tick's count was read.
    void Retired(const std::vector<CColumn*>& retired, std::uint64_t letGoBefore);
    // Refused columns a call ended after (by `letGoNow`), at most kPerTick, oldest first;
    // they leave the list.
    std::vector<CColumn*> TakeDue(std::uint64_t letGoNow);
    // A column leaving the tree, or one the user stopped.
    void Forget(const CColumn* column);
    // Stop All: no update starts afterwards that the user did not ask for.
    void Clear() { m_refused.clear(); }
    std::size_t Size() const { return m_refused.size(); }

private:
    struct Refused {
        CColumn* column;
        std::uint64_t letGo; // ended calls counted before the refusal
    };
    std::vector<Refused> m_refused;
    std::uint64_t m_lastLetGo = 0;
    bool m_sampled = false;
};
