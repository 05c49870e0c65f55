/*
 * Reads and writes a little-endian binary archive over a CArchiveStream, with nested chunks. Each
 * chunk starts with a header of two 32-bit values: its own offset and its total size. When
 * storing, BeginChunk writes a placeholder header and EndChunk seeks back to fill it in. When
 * loading, the header is checked and the chunk's end bounds every later read through Limit. A read
 * past that bound returns false or falls back to a default value, while a damaged structure throws
 * CArchiveExeption. Write failures never throw; they only set m_writeError. An archive built on a
 * CArchiveRecording passes chunk calls and deferred writes to the recording instead.
 */
#include "foundation/Archive.h"

#include "foundation/ArchiveRecording.h"

#include <atomic>
#include <climits>

namespace {

// The version is shared by the whole process. Relaxed ordering only keeps this single int free of
// data races.
std::atomic<int> g_archiveVersion{ARCHIVE_VERSION_CURRENT};

// Example: 0x01020304 is written as the bytes 04 03 02 01.
void PutLE32(unsigned char* out, std::int32_t value) {
    std::uint32_t v = static_cast<std::uint32_t>(value);
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

std::int32_t GetLE32(const unsigned char* in) {
    std::uint32_t v = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                      static_cast<std::uint32_t>(in[2]) << 16 |
                      static_cast<std::uint32_t>(in[3]) << 24;
    // Going through uint32 keeps signed values, so the bytes FF FF FF FF read back as -1.
    return static_cast<std::int32_t>(v);
}

} // namespace

int GetArchiveVersion() {
    return g_archiveVersion.load(std::memory_order_relaxed);
}

void SetArchiveVersion(int version) {
    g_archiveVersion.store(version, std::memory_order_relaxed);
}

CArchive::CArchive(CArchiveStream& stream, Mode mode)
    : m_flags(mode), m_stream(stream), m_pos(stream.Tell()), m_size(stream.Size()) {
    // A negative position or size reported by the stream is treated as 0.
    if (m_pos < 0)
        m_pos = 0;
    if (m_size < 0)
        m_size = 0;
}

CArchive::CArchive(CArchiveRecording& recording) : CArchive(recording, Storing) {
    m_recording = &recording;
}

void CArchive::Defer(std::function<void(CArchive&)> write) {
    // With a recording the write is kept to run later; otherwise it runs now against this archive.
    if (m_recording)
        m_recording->Defer(std::move(write));
    else
        write(*this);
}

std::int64_t CArchive::Limit() const {
    // This is the innermost open chunk's end, or the stream size at construction when no chunk is
    // open. Store-side chunks record end 0, so Limit only matters for reading.
    return m_chunks.empty() ? m_size : m_chunks.back().end;
}

std::int64_t CArchive::Remaining() const {
    std::int64_t left = Limit() - m_pos;
    return left > 0 ? left : 0;
}

void CArchive::BeginChunk() {
    if (m_recording) {
        m_recording->BeginChunk();
        return;
    }
    if (IsStoring()) {
        // Offsets must fit in 32 bits. A larger one marks a write error, but the placeholder is
        // still written so the chunk stack stays balanced.
        if (m_pos > INT32_MAX)
            m_writeError = true;
        m_chunks.push_back({m_pos, 0});
        WriteInt(static_cast<std::int32_t>(m_pos));
        WriteInt(0);
        return;
    }
    if (static_cast<int>(m_chunks.size()) >= kMaxChunkDepth)
        throw CArchiveExeption(CArchiveExeption::TooDeep);
    std::int64_t start = m_pos;
    unsigned char header[kChunkHeaderSize];
    if (!Read(header, sizeof header))
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    std::int32_t offset = GetLE32(header);
    std::int32_t size = GetLE32(header + 4);
    // The offset repeats where the header stands; a mismatch means the bytes are not a
    // header at all, and trusting it would send EndChunk anywhere in the file.
    if (offset != start || size < kChunkHeaderSize)
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    // Example: a header at 100 with size 40 gives end 140. That end must lie within both the
    // enclosing chunk and the stream.
    std::int64_t end = start + size;
    if (end > Limit() || end > m_size)
        throw CArchiveExeption(CArchiveExeption::ChunkOutside);
    m_chunks.push_back({start, end});
}

void CArchive::EndChunk() {
    if (m_recording) {
        m_recording->EndChunk();
        return;
    }
    if (m_chunks.empty())
        throw CArchiveExeption(CArchiveExeption::Unbalanced);
    Chunk chunk = m_chunks.back();
    m_chunks.pop_back();
    if (IsStoring()) {
        std::int64_t end = m_pos;
        // The size includes the header: a chunk started at 100 and ended at 140 has size 40.
        std::int64_t size = end - chunk.offset;
        if (size > INT32_MAX) {
            m_writeError = true;
            return;
        }
        unsigned char header[kChunkHeaderSize];
        PutLE32(header, static_cast<std::int32_t>(chunk.offset));
        PutLE32(header + 4, static_cast<std::int32_t>(size));
        // The code seeks back to patch the header, then returns to the end so later writes follow
        // the chunk.
        if (!m_stream.Seek(chunk.offset) || !m_stream.Write(header, sizeof header) ||
            !m_stream.Seek(end))
            m_writeError = true;
        m_pos = end;
        return;
    }
    // Skip whatever of the chunk the reader did not ask for.
    if (m_pos != chunk.end) {
        if (!m_stream.Seek(chunk.end))
            throw CArchiveExeption(CArchiveExeption::ChunkOutside);
        m_pos = chunk.end;
    }
}

void CArchive::AbandonChunks(int depth, int damageCode) {
    if (depth < 0)
        depth = 0;
    // Open chunks are dropped down to the given depth. Only the first damage code is kept, since
    // m_damage below 0 means none has been set yet.
    while (static_cast<int>(m_chunks.size()) > depth)
        m_chunks.pop_back();
    if (m_damage < 0)
        m_damage = damageCode;
}

bool CArchive::Read(void* buffer, std::size_t n) {
    if (n == 0)
        return true;
    // A read past the current bound is refused before the stream is touched, so the buffer is left
    // as it was and the caller's fallback applies.
    if (static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(Remaining()))
        return false;
    if (!m_stream.Read(buffer, n)) {
        // The file is shorter than it was when opened: nothing sensible can follow.
        throw CArchiveExeption(CArchiveExeption::ChunkOutside);
    }
    m_pos += static_cast<std::int64_t>(n);
    return true;
}

void CArchive::Write(const void* buffer, std::size_t n) {
    if (n == 0)
        return;
    // The position advances even when the write fails; the failure shows only in m_writeError.
    if (!m_stream.Write(buffer, n))
        m_writeError = true;
    m_pos += static_cast<std::int64_t>(n);
}

void CArchive::WriteInt(std::int32_t value) {
    unsigned char bytes[4];
    PutLE32(bytes, value);
    Write(bytes, sizeof bytes);
}

std::int32_t CArchive::ReadInt(std::int32_t fallback) {
    unsigned char bytes[4];
    // Running out of data gives the fallback instead of throwing.
    return Read(bytes, sizeof bytes) ? GetLE32(bytes) : fallback;
}

void CArchive::WriteByte(std::uint8_t value) {
    Write(&value, 1);
}

std::uint8_t CArchive::ReadByte(std::uint8_t fallback) {
    std::uint8_t value = fallback;
    // When Read refuses, value keeps the fallback, because the buffer is left unwritten.
    Read(&value, 1);
    return value;
}

void CArchive::WriteString(const std::string& text) {
    std::size_t length = text.size();
    // Longer text is cut to kMaxStringLength bytes so that the stored length stays within what
    // ReadString accepts.
    if (length > static_cast<std::size_t>(kMaxStringLength)) {
        // Readers refuse such a record; writing it would spoil the whole file.
        length = kMaxStringLength;
    }
    WriteInt(static_cast<std::int32_t>(length));
    Write(text.data(), length);
}

std::string CArchive::ReadString() {
    std::int32_t length = ReadInt(0);
    // A missing length reads as 0 and gives empty text. A negative length, one above
    // kMaxStringLength, or one beyond the bytes left each throws BadString.
    if (length < 0 || length > kMaxStringLength || length > Remaining())
        throw CArchiveExeption(CArchiveExeption::BadString);
    std::string text(static_cast<std::size_t>(length), '\0');
    if (length)
        Read(&text[0], text.size());
    return text;
}

std::int32_t CArchive::ReadCount(std::int32_t max, std::int32_t minRecordBytes) {
    std::int32_t count = ReadInt(0);
    if (count < 0 || count > max)
        throw CArchiveExeption(CArchiveExeption::BadCount);
    // Example: a count of 1000 with minRecordBytes 16 needs 16000 bytes left, or it throws. The
    // 64-bit product cannot overflow.
    if (minRecordBytes > 0 && static_cast<std::int64_t>(count) * minRecordBytes > Remaining())
        throw CArchiveExeption(CArchiveExeption::BadCount);
    return count;
}

void CArchive::Int(std::int32_t& value) {
    if (IsLoading())
        value = ReadInt(value);
    else
        WriteInt(value);
}

void CArchive::Byte(std::uint8_t& value) {
    if (IsLoading())
        value = ReadByte(value);
    else
        WriteByte(value);
}

void CArchive::Bool(bool& value) {
    std::uint8_t byte = value ? 1 : 0;
    Byte(byte);
    // Any nonzero byte loads as true.
    value = byte != 0;
}

void CArchive::String(std::string& text) {
    if (IsLoading()) {
        // A short record keeps the caller's text rather than emptying it.
        if (Remaining() < 4)
            return;
        text = ReadString();
    } else {
        WriteString(text);
    }
}
