#pragma once
// A text buffer for one task's short-lived work (a reply's body, a feed file read back for its
// parse), taken from a small process-wide pool and given back, emptied but with its capacity,
// when the task is done. Every update of every feed reads tens of kilobytes: with a fresh
// buffer each time, grown step by step and freed a moment later, the holes those blocks leave
// in the C library's heap are filled by items that live for minutes, and the heap grows round
// them for as long as the program runs. Pooled, the few buffers the running updates need are
// made once and live as long as the process.
#include <cstddef>
#include <string>

class CScratchText {
public:
    // Buffers larger than this go back to the heap rather than into the pool: one huge feed
    // must not keep its memory for good.
    static constexpr std::size_t kLargestKept = 4u * 1024 * 1024;
    // No more are kept than this many updates ever run at once.
    static constexpr std::size_t kMostKept = 16;

    CScratchText();
    ~CScratchText();
    CScratchText(const CScratchText&) = delete;
    CScratchText& operator=(const CScratchText&) = delete;

    std::string& Get() { return m_text; }

    // The number of buffers waiting in the pool.
    static std::size_t Pooled();

private:
    std::string m_text;
};
