#pragma once
// An archive stream over a file on disk. The owner opens it, hands it to a CArchive and closes
// it; Close reports whether every buffered byte reached the file, which a safe save must know
// before it replaces the real file with the temporary one.
#include "foundation/ArchiveStream.h"

#include <cstdio>
#include <string>

class CFileArchiveStream : public CArchiveStream {
public:
    CFileArchiveStream() = default;
    ~CFileArchiveStream() override;
    CFileArchiveStream(const CFileArchiveStream&) = delete;
    CFileArchiveStream& operator=(const CFileArchiveStream&) = delete;

    // Reading: an existing file. Writing: created anew (an existing file is truncated).
    bool OpenForReading(const std::string& path);
    bool OpenForWriting(const std::string& path);
    // False when the file could not be flushed or closed (or was not open).
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Reading: true once the system refused a read (a locked range, a device error), as
    // opposed to the file simply ending.
    bool HasReadError() const { return m_readError; }

    bool Read(void* buffer, std::size_t n) override;
    bool Write(const void* buffer, std::size_t n) override;
    bool Seek(std::int64_t offset) override;
    std::int64_t Tell() const override;
    std::int64_t Size() const override { return m_size; }

private:
    bool Open(const std::string& path, const char* mode);

    std::FILE* m_file = nullptr;
    std::int64_t m_pos = 0;
    std::int64_t m_size = -1;
    bool m_readError = false;
};
