/*
 * Keeps written bytes in fixed 1 MiB blocks that are allocated as the write position moves past
 * the last one. Reads and writes split at block boundaries, and m_size tracks the highest byte
 * written. Whatever was written is later copied out in order through CopyTo.
 */
#include "foundation/BlockArchiveStream.h"

#include <algorithm>
#include <cstring>

bool CBlockArchiveStream::Read(void* buffer, std::size_t n) {
    // A read past the end returns false before it copies anything, so the position stays where it
    // was.
    if (n > m_size - m_pos)
        return false;
    char* out = static_cast<char*>(buffer);
    while (n > 0) {
        // For example, with m_pos = kBlockSize - 10 and n = 30, the loop takes 10 bytes from the
        // end of block 0 and then 20 from the start of block 1.
        const std::size_t at = m_pos % kBlockSize;
        const std::size_t take = std::min(n, kBlockSize - at);
        std::memcpy(out, m_blocks[m_pos / kBlockSize].get() + at, take);
        out += take;
        n -= take;
        m_pos += take;
    }
    return true;
}

bool CBlockArchiveStream::Write(const void* buffer, std::size_t n) {
    if (!buffer || n == 0)
        return false;
    const char* in = static_cast<const char*>(buffer);
    while (n > 0) {
        const std::size_t block = m_pos / kBlockSize;
        // Seek never goes past m_size, so a write can only need the block that comes right after
        // the last one.
        if (block == m_blocks.size())
            m_blocks.emplace_back(new char[kBlockSize]);
        const std::size_t at = m_pos % kBlockSize;
        const std::size_t take = std::min(n, kBlockSize - at);
        std::memcpy(m_blocks[block].get() + at, in, take);
        in += take;
        n -= take;
        m_pos += take;
    }
    // A write after a seek back overwrites bytes in place and leaves the size unchanged unless it
    // runs past the old end.
    m_size = std::max(m_size, m_pos);
    return true;
}

bool CBlockArchiveStream::Seek(std::int64_t offset) {
    // Seeking to m_size itself is allowed, and the next write then appends.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > m_size)
        return false;
    m_pos = static_cast<std::size_t>(offset);
    return true;
}

bool CBlockArchiveStream::CopyTo(CArchiveStream& out) const {
    // Each block is copied from its start, and the last one only up to m_size. This stream's own
    // position plays no part.
    std::size_t left = m_size;
    for (const auto& block : m_blocks) {
        if (left == 0)
            break;
        const std::size_t take = std::min(left, kBlockSize);
        if (!out.Write(block.get(), take))
            return false;
        left -= take;
    }
    return true;
}
