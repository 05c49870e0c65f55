/*
 * Fills the entry factory's gaps with placeholder entries and reads and writes such an entry's
 * record as raw bytes. Load decodes only the chunk header and the common prefix, and keeps the
 * remaining body with the archive version and absolute file offset it came from. Store writes the
 * common part again, then defers the kept bytes until their output position is known. The save is
 * refused when the layout is older than the current one or the bytes would land elsewhere.
 */
#include "columns/UnbuiltEntry.h"

#include "columns/EntryFactory.h"
#include "foundation/Archive.h"

namespace {

// Reads four bytes at `at` as a little-endian integer; the caller must ensure at + 4 fits in the
// string. For example, the bytes 10 00 00 00 give 16.
std::int32_t GetLE32(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                      static_cast<std::uint32_t>(p[2]) << 16 |
                      static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

template <std::int32_t Type> CTreeEntry* MakeUnbuilt() {
    return new CUnbuiltEntry(Type);
}

// Probes the factory by building an instance: only a null result registers the placeholder, so a
// kind that already has its own class keeps it.
template <std::int32_t Type> void RegisterIfMissing() {
    std::unique_ptr<CTreeEntry> probe = CEntryFactory::Create(Type);
    if (!probe)
        CEntryFactory::Register(Type, &MakeUnbuilt<Type>);
}

} // namespace

void CUnbuiltEntry::RegisterMissingKinds() {
    RegisterIfMissing<ENTRY_WEB_COLUMN>();
    RegisterIfMissing<ENTRY_RSS_COLUMN>();
    RegisterIfMissing<ENTRY_MEMORY_FOLDER>();
    RegisterIfMissing<ENTRY_SCRIPT_COLUMN>();
    RegisterIfMissing<ENTRY_AGGREGATE_COLUMN>();
    RegisterIfMissing<ENTRY_PLUGIN_COLUMN>();
}

bool CUnbuiltEntry::IsUnbuilt(const CTreeEntry* entry) {
    return dynamic_cast<const CUnbuiltEntry*>(entry) != nullptr;
}

void CUnbuiltEntry::Load(CArchive& ar) {
    // The chunk is read by hand, as bytes: nothing inside it is interpreted beyond the common
    // part. Its header must stand where it says, as every chunk's must.
    const std::int64_t start = ar.Position();
    unsigned char header[CArchive::kChunkHeaderSize];
    if (!ar.Read(header, sizeof header))
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    const std::string head(reinterpret_cast<const char*>(header), sizeof header);
    const std::int64_t offset = GetLE32(head, 0);
    const std::int64_t size = GetLE32(head, 4);
    // The header's first word must name the chunk's own start and its second word the whole chunk
    // size, header included, so a size below the header size is rejected.
    if (offset != start || size < CArchive::kChunkHeaderSize)
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    // The body is checked against the bytes left in the archive before it is allocated, so a
    // damaged size cannot ask for more than the file holds.
    if (size - CArchive::kChunkHeaderSize > ar.Remaining())
        throw CArchiveExeption(CArchiveExeption::ChunkOutside);
    std::string body(static_cast<std::size_t>(size - CArchive::kChunkHeaderSize), '\0');
    if (!body.empty() && !ar.Read(&body[0], body.size()))
        throw CArchiveExeption(CArchiveExeption::ChunkOutside);

    // The common part: id, title, expanded (older records hold more, which stays in the rest).
    std::size_t at = 0;
    // When the common part cannot be decoded, `at` stays 0, the whole body is kept as the rest and
    // Store writes no common part.
    m_commonRead = false;
    if (body.size() >= 8) {
        std::int32_t id = GetLE32(body, 0);
        std::int32_t length = GetLE32(body, 4);
        // The record needs 4 id bytes, 4 length bytes, `length` title bytes and 1 expanded byte;
        // for example, length 5 needs a body of at least 14 bytes, and the rest then starts at 14.
        if (length >= 0 && length <= CArchive::kMaxStringLength &&
            static_cast<std::size_t>(length) + 9 <= body.size()) {
            SetId(id);
            SetTitle(body.substr(8, static_cast<std::size_t>(length)));
            SetExpanded(body[8 + static_cast<std::size_t>(length)] != 0);
            at = 9 + static_cast<std::size_t>(length);
            m_commonRead = true;
        }
    }
    m_rest = body.substr(at);
    m_version = GetArchiveVersion();
    // The absolute file position of the kept bytes; for a chunk at 100 with a 14-byte common part
    // this is 100 + header size + 14.
    m_restOffset = start + CArchive::kChunkHeaderSize + static_cast<std::int64_t>(at);
}

void CUnbuiltEntry::Store(CArchive& ar) {
    ar.WriteInt(m_type);
    ar.BeginChunk();
    if (m_commonRead) {
        std::int32_t id = GetId();
        std::string title = GetOwnTitle();
        bool expanded = IsExpanded();
        ar.Int(id);
        ar.String(title);
        ar.Bool(expanded);
    }
    // Checked before anything is deferred: kept bytes of an older layout would not read back the
    // same way.
    if (!m_rest.empty() && m_version < kOldestCurrentLayout)
        throw CArchiveExeption(CArchiveExeption::Unwritable);
    // Where the kept bytes land is known only where they are written.
    ar.Defer([rest = m_rest, offset = m_restOffset](CArchive& out) {
        // The kept bytes may hold nested chunk headers that name their own positions, so they are
        // written only at the offset they were read from.
        if (!rest.empty() && out.Position() != offset)
            throw CArchiveExeption(CArchiveExeption::Unwritable);
        out.Write(rest.data(), rest.size());
    });
    ar.EndChunk();
}
