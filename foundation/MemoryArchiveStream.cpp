/*
 * A byte string with one position: reads copy from it, and writes overwrite at it and extend the
 * string past its end.
 */
#include "foundation/MemoryArchiveStream.h"

#include <cstring>

bool CMemoryArchiveStream::Read(void* buffer, std::size_t n) {
    if (n > m_bytes.size() - m_pos)
        return false;
    if (n)
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    return true;
}

bool CMemoryArchiveStream::Write(const void* buffer, std::size_t n) {
    // Writing zero bytes counts as failure.
    if (!buffer || n == 0)
        return false;
    if (m_pos > m_bytes.size())
        m_bytes.resize(m_pos, '\0');
    std::size_t overlap = std::min(n, m_bytes.size() - m_pos);
    // Size 10, position 8, five bytes: the two-byte overlap is replaced by all five, giving size
    // 13.
    m_bytes.replace(m_pos, overlap, static_cast<const char*>(buffer), n);
    m_pos += n;
    return true;
}

bool CMemoryArchiveStream::Seek(std::int64_t offset) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) > m_bytes.size())
        return false;
    m_pos = static_cast<std::size_t>(offset);
    return true;
}
