#pragma once
// Binary serialisation of the feed and memories trees. Every record sits in a chunk whose
// header holds its own file offset and its length, so a reader can skip what it does not know
// and an older, shorter record leaves the caller's defaults in the fields it lacks.
//
// Loading never trusts the file: each chunk header must be whole, stand where it says it
// stands, be at least a header long and fit inside its parent (or the file). Damage raises
// CArchiveExeption; no read leaves the current chunk.
//
// Storing never throws for I/O: the first failed write or seek sets a sticky flag that the
// saver checks before it replaces the real file.
#include "foundation/ArchiveExeption.h"
#include "foundation/ArchiveStream.h"
#include "foundation/UnixTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchiveRecording;

// The archive version is major * 100 + minor of the file being read; the loaders set it before
// the first record and every record reader compares it with the version that added a field.
// Writers always write the current layout.
constexpr int ARCHIVE_VERSION_CURRENT = 212;
int GetArchiveVersion();
void SetArchiveVersion(int version);

class CArchive {
public:
    enum Mode : std::uint8_t { Storing = 0, Loading = 1 };
    static constexpr std::int32_t kChunkHeaderSize = 8;
    static constexpr std::int32_t kMaxStringLength = 640000;
    // Chunks open at once when loading. Nested groups are read by recursion, one chunk a
    // level; a real tree is a few levels deep, while tens of thousands overflow the stack.
    static constexpr int kMaxChunkDepth = 1024;

    CArchive(CArchiveStream& stream, Mode mode);
    // Storing into a recording, replayed later through another archive.
    explicit CArchive(CArchiveRecording& recording);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_flags & Loading) != 0; }
    bool IsStoring() const { return !IsLoading(); }
    // Storing into a recording: positions are not known until the replay.
    bool IsRecording() const { return m_recording != nullptr; }

    // Storing: writes part of a record through `write`, at once, or when an archive over a
    // recording is replayed. What `write` reads must stay valid until then (it keeps copies or
    // counted references).
    void Defer(std::function<void(CArchive&)> write);

    // Loading: raises CArchiveExeption TooDeep beyond kMaxChunkDepth open chunks.
    void BeginChunk();
    void EndChunk();
    int ChunkDepth() const { return static_cast<int>(m_chunks.size()); }

    // Loading: reads n bytes when they lie inside the current chunk (or the file, outside every
    // chunk); otherwise reads nothing, leaves the buffer as it was and returns false.
    bool Read(void* buffer, std::size_t n);
    void Write(const void* buffer, std::size_t n);

    void WriteInt(std::int32_t value);
    // The fallback comes back when the value lies past the end of the current chunk.
    std::int32_t ReadInt(std::int32_t fallback = 0);
    void WriteByte(std::uint8_t value);
    std::uint8_t ReadByte(std::uint8_t fallback = 0);
    void WriteString(const std::string& text);
    std::string ReadString();

    // One call for both directions, so a record's Serialize lists each field once. When
    // loading, a field missing from a short record keeps its value.
    void Int(std::int32_t& value);
    void Byte(std::uint8_t& value);
    void Bool(bool& value);
    void String(std::string& text);

    // Loading: reads a record count and checks it against max and against what is left of the
    // chunk (each record takes at least minRecordBytes), so a damaged count can never make a
    // reader loop over millions of phantom records. Raises CArchiveExeption code 2. A count the
    // chunk does not hold at all reads as 0.
    std::int32_t ReadCount(std::int32_t max, std::int32_t minRecordBytes);
    // Loading: bytes left before the end of the current chunk (or the file).
    std::int64_t Remaining() const;
    // The file offset the next read or write takes place at.
    std::int64_t Position() const { return m_pos; }

    // Loading: after a record reader caught damage in a nested record and chose to keep what it
    // had read, drops the chunks opened since (without reading them); the reader's own
    // EndChunk then moves to its end. The damage is remembered for the loader.
    void AbandonChunks(int depth, int damageCode);
    // The code of the first damage a reader caught and survived; -1 when none.
    int GetDamageCode() const { return m_damage; }

    // Storing: true once any write or seek has failed. It stays set.
    bool HasWriteError() const { return m_writeError; }

private:
    struct Chunk {
        std::int64_t offset; // where the header starts
        std::int64_t end;    // one past the chunk's last byte (loading)
    };
    std::int64_t Limit() const;

    std::uint8_t m_flags;
    CArchiveStream& m_stream;
    CArchiveRecording* m_recording = nullptr;
    std::vector<Chunk> m_chunks;
    std::int64_t m_pos;
    std::int64_t m_size;
    bool m_writeError = false;
    int m_damage = -1;
};
