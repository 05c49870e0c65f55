#pragma once
// An archive stream over bytes in memory kept in blocks of a fixed size, so that a stream of
// a hundred megabytes grows without ever moving what it holds or asking for one large range
// of the address space. The whole-tree save writes the tree here on the interface thread and
// hands the bytes to a worker that puts them in the file.
#include "foundation/ArchiveStream.h"

#include <memory>
#include <vector>

class CBlockArchiveStream : public CArchiveStream {
public:
    static constexpr std::size_t kBlockSize = 1u << 20;

    bool Read(void* buffer, std::size_t n) override;
    bool Write(const void* buffer, std::size_t n) override;
    // Anywhere up to the end of what was written.
    bool Seek(std::int64_t offset) override;
    std::int64_t Tell() const override { return static_cast<std::int64_t>(m_pos); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(m_size); }

    // Every byte, in order, to another stream from its current position. False when a write
    // failed.
    bool CopyTo(CArchiveStream& out) const;

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
};
