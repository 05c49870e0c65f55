/*
 * Puts a file behind CArchiveStream through one block of kBlockSize bytes. m_pos is the stream
 * position and m_filePos the system's, so PlaceFile only seeks when they differ. Reading copies
 * out of the block and refills it from m_pos when m_pos lies outside. Writing gathers bytes that
 * follow on from the block's start and sends the block to the file when a write lands elsewhere or
 * the block fills. Close sends the last block.
 */
#include "foundation/FileArchiveStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

CFileArchiveStream::~CFileArchiveStream() {
    Close();
}

bool CFileArchiveStream::Open(const std::string& path, const char* mode, bool writing) {
    // Reopening closes the previous file first, so a pending write block is flushed.
    Close();
    m_file = std::fopen(path.c_str(), mode);
    if (!m_file)
        return false;
    // The block is the buffer: a second one in the runtime would only copy every byte again.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_writing = writing;
    m_pos = 0;
    m_size = 0;
    m_readError = false;
    m_writeFailed = false;
    m_blockStart = 0;
    m_blockLength = 0;
    if (!m_block)
        m_block.reset(new char[kBlockSize]);
    // If the seek to the end fails, the size stays 0. If ftell fails, it is -1. A file opened for
    // writing is truncated, so its size is 0.
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        long end = std::ftell(m_file);
        m_size = end < 0 ? -1 : end;
    }
    std::fseek(m_file, 0, SEEK_SET);
    m_filePos = 0;
    return true;
}

bool CFileArchiveStream::OpenForReading(const std::string& path) {
    return Open(path, "rb", false);
}

bool CFileArchiveStream::OpenForWriting(const std::string& path) {
    return Open(path, "w+b", true);
}

bool CFileArchiveStream::Close() {
    if (!m_file)
        return false;
    bool ok = true;
    if (m_writing)
        ok = FlushBlock() && !m_writeFailed;
    // fflush and fclose are the left operands, so they run even when an earlier step has already
    // failed.
    ok = std::fflush(m_file) == 0 && !std::ferror(m_file) && ok;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    m_size = -1;
    m_blockLength = 0;
    // A closed stream keeps no megabyte for a file it no longer reads.
    m_block.reset();
    return ok;
}

bool CFileArchiveStream::PlaceFile(std::int64_t offset) {
    // Sequential reads and writes leave the file where the next block begins, so no seek is made.
    if (m_filePos == offset)
        return true;
    if (offset < 0 || offset > LONG_MAX || std::fseek(m_file, static_cast<long>(offset), SEEK_SET))
        return false;
    m_filePos = offset;
    return true;
}

bool CFileArchiveStream::FillBlock() {
    m_blockStart = m_pos;
    m_blockLength = 0;
    if (!PlaceFile(m_pos)) {
        m_readError = true;
        return false;
    }
    const std::size_t got = std::fread(m_block.get(), 1, kBlockSize, m_file);
    m_filePos += static_cast<std::int64_t>(got);
    m_blockLength = got;
    // A short read without ferror is the end of the file, not an error.
    if (got < kBlockSize && std::ferror(m_file))
        m_readError = true;
    return got > 0;
}

bool CFileArchiveStream::Read(void* buffer, std::size_t n) {
    if (!m_file || m_writing)
        return false;
    if (n == 0)
        return true;
    char* out = static_cast<char*>(buffer);
    while (n > 0) {
        const std::int64_t blockEnd = m_blockStart + static_cast<std::int64_t>(m_blockLength);
        // A seek back inside the current block is served from memory without reading the file
        // again.
        if (m_pos >= m_blockStart && m_pos < blockEnd) {
            const std::size_t at = static_cast<std::size_t>(m_pos - m_blockStart);
            const std::size_t take = std::min(n, m_blockLength - at);
            std::memcpy(out, m_block.get() + at, take);
            out += take;
            n -= take;
            m_pos += static_cast<std::int64_t>(take);
            continue;
        }
        if (!FillBlock())
            return false;
    }
    return true;
}

bool CFileArchiveStream::FlushBlock() {
    if (m_blockLength == 0)
        return true;
    bool ok = PlaceFile(m_blockStart);
    if (ok) {
        const std::size_t put = std::fwrite(m_block.get(), 1, m_blockLength, m_file);
        m_filePos += static_cast<std::int64_t>(put);
        ok = put == m_blockLength;
    }
    // The block is emptied even on failure; m_writeFailed keeps the lost write for Write and Close
    // to report.
    m_blockLength = 0;
    if (!ok)
        m_writeFailed = true;
    return ok;
}

bool CFileArchiveStream::Write(const void* buffer, std::size_t n) {
    if (!m_file || !m_writing || !buffer || n == 0)
        return false;
    const char* in = static_cast<const char*>(buffer);
    bool ok = true;
    while (n > 0) {
        // The block covers the bytes from its start to its end; a write anywhere else (a
        // chunk header far back, or past a gap) first sends the block to the file.
        const std::int64_t blockEnd = m_blockStart + static_cast<std::int64_t>(m_blockLength);
        // Example: start 0, length 1 MiB, and m_pos 1 MiB. Then m_pos - m_blockStart reaches
        // kBlockSize, so the full block is written and a new one starts at m_pos. m_pos equal to
        // blockEnd below that limit appends to the block.
        if (m_pos < m_blockStart || m_pos > blockEnd ||
            m_pos - m_blockStart >= static_cast<std::int64_t>(kBlockSize)) {
            ok = FlushBlock() && ok;
            m_blockStart = m_pos;
        }
        const std::size_t at = static_cast<std::size_t>(m_pos - m_blockStart);
        const std::size_t take = std::min(n, kBlockSize - at);
        std::memcpy(m_block.get() + at, in, take);
        // Overwriting bytes already in the block must not shorten it.
        m_blockLength = std::max(m_blockLength, at + take);
        in += take;
        n -= take;
        m_pos += static_cast<std::int64_t>(take);
    }
    m_size = std::max(m_size, m_pos);
    return ok && !m_writeFailed;
}

bool CFileArchiveStream::Seek(std::int64_t offset) {
    // Archive offsets are 32-bit; so are the long offsets of the 32-bit runtime.
    if (!m_file || offset < 0 || offset > LONG_MAX)
        return false;
    // Nothing moves yet: the next read or write finds its block from here.
    m_pos = offset;
    return true;
}

std::int64_t CFileArchiveStream::Tell() const {
    return m_pos;
}
