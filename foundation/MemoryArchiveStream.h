#pragma once
// An archive stream over bytes in memory: used for clipboard-like copies of records, for the
// tests and for the fuzzer.
#include "foundation/ArchiveStream.h"

#include <string>

class CMemoryArchiveStream : public CArchiveStream {
public:
    CMemoryArchiveStream() = default;
    explicit CMemoryArchiveStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool Read(void* buffer, std::size_t n) override;
    bool Write(const void* buffer, std::size_t n) override;
    bool Seek(std::int64_t offset) override;
    std::int64_t Tell() const override { return static_cast<std::int64_t>(m_pos); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(m_bytes.size()); }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
};
