#pragma once
// An archive stream over a file on disk. The owner opens it, hands it to a CArchive and closes
// it; Close reports whether every buffered byte reached the file, which a safe save must know
// before it replaces the real file with the temporary one.
//
// A tree file is millions of small fields: they go through one block of memory here, and the
// system sees a read or a write per block instead of a call per field. A stream is either read
// or written, as it was opened; a write that fails shows on that call or on a later one (the
// block it went into is written later), and always on Close.
#include "foundation/ArchiveStream.h"

#include <cstdio>
#include <memory>
#include <string>

class CFileArchiveStream : public CArchiveStream {
public:
    static constexpr std::size_t kBlockSize = 1u << 20;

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
    bool Open(const std::string& path, const char* mode, bool writing);
    // Puts the system's file position at `offset` unless it stands there.
    bool PlaceFile(std::int64_t offset);
    // Reading: the block that starts at the current position. False when nothing came.
    bool FillBlock();
    // Writing: the bytes gathered so far to their place in the file.
    bool FlushBlock();

    std::FILE* m_file = nullptr;
    bool m_writing = false;
    std::int64_t m_pos = 0;     // where the next read or write takes place
    std::int64_t m_filePos = 0; // where the system's file position stands
    std::int64_t m_size = -1;
    std::unique_ptr<char[]> m_block;
    std::int64_t m_blockStart = 0; // file offset of the block's first byte
    std::size_t m_blockLength = 0; // bytes of the block that hold the file's (or new) bytes
    bool m_readError = false;
    bool m_writeFailed = false;
};
