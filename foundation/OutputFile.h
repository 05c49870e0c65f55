#pragma once
// An owned output file that a job writes its result into; closed by its destructor.
// Paths are 8-bit texts in the system code page.
#include <cstddef>
#include <cstdio>
#include <string>

class COutputFile {
public:
    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates (or truncates) the file for writing; closes a file already held first.
    bool Create(const std::string& path);
    bool Write(const void* data, std::size_t length);
    // False when nothing was open or the data could not be flushed.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};
