#include "foundation/ScratchText.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Pool {
    std::mutex lock;
    std::vector<std::string> buffers;
};

// Made on first use, its buffers freed at exit (every update has ended by then).
Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

CScratchText::CScratchText() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    if (!pool.buffers.empty()) {
        m_text.swap(pool.buffers.back());
        pool.buffers.pop_back();
    }
}

CScratchText::~CScratchText() {
    if (m_text.capacity() > kLargestKept || m_text.capacity() <= std::string().capacity())
        return;
    m_text.clear();
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.buffers.size() >= kMostKept)
        return;
    // Reserved once, so that giving a buffer back never allocates.
    pool.buffers.reserve(kMostKept);
    pool.buffers.push_back(std::move(m_text));
}

std::size_t CScratchText::Pooled() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.buffers.size();
}
