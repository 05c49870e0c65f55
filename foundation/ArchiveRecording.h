#pragma once
// A record stored now and written later, elsewhere: a storing CArchive made over a recording
// keeps the bytes of the fields, where chunks begin and end, and the parts a record asked to
// write later (CArchive::Defer, for instance a column's items, which its record holds by
// counted reference and which do not change once in a list); Replay writes all of it through
// another storing archive, in order, framing the chunks there.
//
// The whole-tree save takes a recording on the interface thread, each column under its job's
// lock, which costs what the columns' settings cost and a reference per item; a worker then
// replays it into the file.
#include "foundation/ArchiveStream.h"

#include <functional>
#include <string>
#include <vector>

class CArchive;

class CArchiveRecording : public CArchiveStream {
public:
    using Deferred = std::function<void(CArchive&)>;

    bool Read(void*, std::size_t) override { return false; }
    bool Write(const void* buffer, std::size_t n) override;
    // A recording has no positions of its own: they are the replaying archive's.
    bool Seek(std::int64_t) override { return false; }
    std::int64_t Tell() const override { return 0; }
    std::int64_t Size() const override { return 0; }

    void BeginChunk();
    void EndChunk();
    void Defer(Deferred write);

    // Writes everything recorded through `ar` (storing). What a deferred part raises
    // (CArchiveExeption for a record that cannot be written faithfully) passes to the caller.
    void Replay(CArchive& ar) const;
    // Bytes kept here, deferred parts not counted.
    std::size_t RecordedBytes() const { return m_bytes.size(); }

private:
    enum class Kind { Bytes, Begin, End, Deferred };
    struct Op {
        Kind kind;
        std::size_t offset; // Bytes: where in m_bytes; Deferred: index in m_deferred
        std::size_t length;
    };
    std::string m_bytes;
    std::vector<Op> m_ops;
    std::vector<Deferred> m_deferred;
};
