/*
 * Keeps the writes of a storing archive as a list of operations (byte runs, chunk begins and ends,
 * deferred parts) and plays them back in the same order through another archive. Field bytes sit
 * in one string that the byte runs index, and deferred parts sit in their own vector.
 */
#include "foundation/ArchiveRecording.h"

#include "foundation/Archive.h"

bool CArchiveRecording::Write(const void* buffer, std::size_t n) {
    if (!buffer || n == 0)
        return false;
    // Consecutive writes share one Bytes op, so a record of many small fields replays as a single
    // Write unless a chunk mark or a deferred part comes between them.
    if (!m_ops.empty() && m_ops.back().kind == Kind::Bytes)
        m_ops.back().length += n;
    else
        m_ops.push_back({Kind::Bytes, m_bytes.size(), n});
    m_bytes.append(static_cast<const char*>(buffer), n);
    return true;
}

void CArchiveRecording::BeginChunk() {
    m_ops.push_back({Kind::Begin, 0, 0});
}

void CArchiveRecording::EndChunk() {
    m_ops.push_back({Kind::End, 0, 0});
}

void CArchiveRecording::Defer(Deferred write) {
    // For a Deferred op, offset holds the index of the callable in m_deferred, not a byte
    // position.
    m_ops.push_back({Kind::Deferred, m_deferred.size(), 0});
    m_deferred.push_back(std::move(write));
}

// Chunk headers are framed by the replaying archive, which knows the real file offsets.
void CArchiveRecording::Replay(CArchive& ar) const {
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Kind::Bytes:
            ar.Write(m_bytes.data() + op.offset, op.length);
            break;
        case Kind::Begin:
            ar.BeginChunk();
            break;
        case Kind::End:
            ar.EndChunk();
            break;
        case Kind::Deferred:
            m_deferred[op.offset](ar);
            break;
        }
    }
}
