/*
 * Maps archive type codes to makers of empty tree entries. Groups and memory folders are built in,
 * other kinds are added or removed through Register, and Create looks up a code under the lock.
 * SkipRecord steps over the framed record of a kind that Create could not make.
 */
#include "columns/EntryFactory.h"

#include "columns/ColumnGroup.h"
#include "columns/MemoryFolder.h"
#include "foundation/Archive.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_lock;

std::map<std::int32_t, CEntryFactory::Maker>& Makers() {
    static std::map<std::int32_t, CEntryFactory::Maker> makers{
        {ENTRY_GROUP, []() -> CTreeEntry* { return new CColumnGroup; }},
        {ENTRY_MEMORY_FOLDER, []() -> CTreeEntry* { return new CMemoryFolder; }}};
    return makers;
}

} // namespace

void CEntryFactory::Register(std::int32_t type, Maker maker) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (maker)
        Makers()[type] = maker;
    else
        Makers().erase(type);
}

std::unique_ptr<CTreeEntry> CEntryFactory::Create(std::int32_t type) {
    // The two old column codes are never made, even when a maker is registered for them;
    // SkipRecord passes over their records as three chunks.
    if (type == ENTRY_OLD_COLUMN_A || type == ENTRY_OLD_COLUMN_B)
        return nullptr;
    Maker maker = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        auto it = Makers().find(type);
        if (it != Makers().end())
            maker = it->second;
    }
    // An unregistered code gives none.
    return std::unique_ptr<CTreeEntry>(maker ? maker() : nullptr);
}

void CEntryFactory::SkipRecord(CArchive& ar, std::int32_t type) {
    // Every record is framed, so a kind this program does not know is passed over whole
    // instead of being read as the next entry's bytes.
    int chunks = (type == ENTRY_OLD_COLUMN_A || type == ENTRY_OLD_COLUMN_B) ? 3 : 1;
    for (int i = 0; i < chunks; ++i) {
        ar.BeginChunk();
        ar.EndChunk();
    }
}
