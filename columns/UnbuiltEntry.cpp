#include "columns/UnbuiltEntry.h"

#include "columns/EntryFactory.h"
#include "foundation/Archive.h"

namespace {

std::int32_t GetLE32(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                      static_cast<std::uint32_t>(p[2]) << 16 |
                      static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

template <std::int32_t Type> CTreeEntry* MakeUnbuilt() {
    // Nothing is built for an older record: the reader then skips it whole.
    if (GetArchiveVersion() != ARCHIVE_VERSION_CURRENT)
        return nullptr;
    return new CUnbuiltEntry(Type);
}

template <std::int32_t Type> void RegisterIfMissing() {
    std::unique_ptr<CTreeEntry> probe = CEntryFactory::Create(Type);
    if (!probe || CUnbuiltEntry::IsUnbuilt(probe.get()))
        CEntryFactory::Register(Type, &MakeUnbuilt<Type>);
}

} // namespace

void CUnbuiltEntry::RegisterMissingKinds() {
    // The probe builds nothing for older versions; look with the current one.
    const int version = GetArchiveVersion();
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    RegisterIfMissing<ENTRY_WEB_COLUMN>();
    RegisterIfMissing<ENTRY_RSS_COLUMN>();
    RegisterIfMissing<ENTRY_MEMORY_FOLDER>();
    RegisterIfMissing<ENTRY_SCRIPT_COLUMN>();
    RegisterIfMissing<ENTRY_AGGREGATE_COLUMN>();
    RegisterIfMissing<ENTRY_PLUGIN_COLUMN>();
    SetArchiveVersion(version);
}

bool CUnbuiltEntry::IsUnbuilt(const CTreeEntry* entry) {
    return dynamic_cast<const CUnbuiltEntry*>(entry) != nullptr;
}

void CUnbuiltEntry::Load(CArchive& ar) {
    // The header is read by hand: its offset field says where the record stood, which places
    // the nested chunk headers among the kept bytes.
    unsigned char header[CArchive::kChunkHeaderSize];
    if (!ar.Read(header, sizeof header))
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    const std::string head(reinterpret_cast<const char*>(header), sizeof header);
    const std::int64_t offset = GetLE32(head, 0);
    const std::int64_t size = GetLE32(head, 4);
    if (offset < 0 || size < CArchive::kChunkHeaderSize ||
        size - CArchive::kChunkHeaderSize > ar.Remaining())
        throw CArchiveExeption(CArchiveExeption::BadChunk);
    std::string body(static_cast<std::size_t>(size - CArchive::kChunkHeaderSize), '\0');
    if (!body.empty() && !ar.Read(&body[0], body.size()))
        throw CArchiveExeption(CArchiveExeption::ChunkOutside);

    // The common part: id, title, expanded.
    std::size_t at = 0;
    m_commonRead = false;
    if (body.size() >= 8) {
        std::int32_t id = GetLE32(body, 0);
        std::int32_t length = GetLE32(body, 4);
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
    m_chunks.clear();
    FindChunks(m_rest, offset + CArchive::kChunkHeaderSize + static_cast<std::int64_t>(at), 0,
               m_rest.size(), m_chunks, 0);
}

void CUnbuiltEntry::FindChunks(const std::string& bytes, std::int64_t base, std::size_t from,
                               std::size_t to, std::vector<Chunk>& out, int depth) {
    if (depth > kMaxDepth)
        return;
    // A chunk header repeats its own file offset; with the size it must also fit inside the
    // enclosing chunk. Each one found is searched for the chunks it holds.
    std::size_t at = from;
    while (at + CArchive::kChunkHeaderSize <= to) {
        std::int32_t offset = GetLE32(bytes, at);
        std::int32_t size = GetLE32(bytes, at + 4);
        if (offset == base + static_cast<std::int64_t>(at) && size >= CArchive::kChunkHeaderSize &&
            static_cast<std::size_t>(size) <= to - at) {
            Chunk chunk{at, at + static_cast<std::size_t>(size), {}};
            FindChunks(bytes, base, at + CArchive::kChunkHeaderSize, chunk.end, chunk.inner,
                       depth + 1);
            at = chunk.end;
            out.push_back(std::move(chunk));
        } else {
            ++at;
        }
    }
}

void CUnbuiltEntry::WriteBytes(CArchive& ar, std::size_t from, std::size_t to,
                               const std::vector<Chunk>& chunks) const {
    std::size_t at = from;
    for (const Chunk& chunk : chunks) {
        ar.Write(m_rest.data() + at, chunk.begin - at);
        ar.BeginChunk();
        WriteBytes(ar, chunk.begin + CArchive::kChunkHeaderSize, chunk.end, chunk.inner);
        ar.EndChunk();
        at = chunk.end;
    }
    ar.Write(m_rest.data() + at, to - at);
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
    WriteBytes(ar, 0, m_rest.size(), m_chunks);
    ar.EndChunk();
}
