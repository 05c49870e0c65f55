#pragma once
// The byte stream under a CArchive. The archive borrows it: whoever opened the file closes it.
// Offsets are absolute from the start of the stream.
#include <cstddef>
#include <cstdint>

class CArchiveStream {
public:
    virtual ~CArchiveStream() = default;
    // True only when all n bytes were read.
    virtual bool Read(void* buffer, std::size_t n) = 0;
    // True only when all n bytes were written.
    virtual bool Write(const void* buffer, std::size_t n) = 0;
    virtual bool Seek(std::int64_t offset) = 0;
    virtual std::int64_t Tell() const = 0;
    // Current length of the stream; -1 when unknown.
    virtual std::int64_t Size() const = 0;
};
