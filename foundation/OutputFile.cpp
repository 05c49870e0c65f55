/*
 * Holds at most one file, truncated on Create and closed by Close or the destructor.
 */
#include "foundation/OutputFile.h"

COutputFile::~COutputFile() {
    Close();
}

bool COutputFile::Create(const std::string& path) {
    Close();
    m_file = std::fopen(path.c_str(), "wb");
    return m_file != nullptr;
}

bool COutputFile::Write(const void* data, std::size_t length) {
    if (!m_file)
        return false;
    return length == 0 || std::fwrite(data, 1, length, m_file) == length;
}

bool COutputFile::Close() {
    if (!m_file)
        return false;
    const bool ok = std::fclose(m_file) == 0;
    // Cleared even when fclose fails, so the file is never closed twice.
    m_file = nullptr;
    return ok;
}
