#include "foundation/FileArchiveStream.h"

#include <algorithm>
#include <climits>

CFileArchiveStream::~CFileArchiveStream() {
    Close();
}

bool CFileArchiveStream::Open(const std::string& path, const char* mode) {
    Close();
    m_file = std::fopen(path.c_str(), mode);
    if (!m_file)
        return false;
    m_pos = 0;
    m_size = 0;
    m_readError = false;
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        long end = std::ftell(m_file);
        m_size = end < 0 ? -1 : end;
    }
    std::fseek(m_file, 0, SEEK_SET);
    return true;
}

bool CFileArchiveStream::OpenForReading(const std::string& path) {
    return Open(path, "rb");
}

bool CFileArchiveStream::OpenForWriting(const std::string& path) {
    return Open(path, "w+b");
}

bool CFileArchiveStream::Close() {
    if (!m_file)
        return false;
    bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    m_size = -1;
    return ok;
}

bool CFileArchiveStream::Read(void* buffer, std::size_t n) {
    if (!m_file)
        return false;
    if (n == 0)
        return true;
    std::size_t got = std::fread(buffer, 1, n, m_file);
    m_pos += static_cast<std::int64_t>(got);
    if (got != n && std::ferror(m_file))
        m_readError = true;
    return got == n;
}

bool CFileArchiveStream::Write(const void* buffer, std::size_t n) {
    if (!m_file || !buffer || n == 0)
        return false;
    std::size_t put = std::fwrite(buffer, 1, n, m_file);
    m_pos += static_cast<std::int64_t>(put);
    m_size = std::max(m_size, m_pos);
    return put == n;
}

bool CFileArchiveStream::Seek(std::int64_t offset) {
    // Archive offsets are 32-bit; so are the long offsets of the 32-bit runtime.
    if (!m_file || offset < 0 || offset > LONG_MAX)
        return false;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    m_pos = offset;
    return true;
}

std::int64_t CFileArchiveStream::Tell() const {
    return m_pos;
}
