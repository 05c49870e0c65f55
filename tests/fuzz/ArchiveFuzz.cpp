// Feeds arbitrary bytes to the archive reader through a generic walk of nested chunks,
// strings, ints and counts. Any outcome but a clean return or CArchiveExeption is a bug.
#include "columns/ColumnGroup.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"
#include "tests/columns/TestColumn.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The first bytes choose the reads, so the fuzzer explores orders of fields as well as data.
void Walk(CArchive& ar, const std::uint8_t* script, std::size_t length, int depth) {
    for (std::size_t i = 0; i < length; ++i) {
        switch (script[i] % 7) {
        case 0:
            if (depth < 16) {
                ar.BeginChunk();
                Walk(ar, script + i + 1, length - i - 1, depth + 1);
                ar.EndChunk();
                return;
            }
            break;
        case 1:
            ar.EndChunk();
            return;
        case 2:
            ar.ReadInt();
            break;
        case 3:
            ar.ReadByte();
            break;
        case 4:
            ar.ReadString();
            break;
        case 5: {
            std::int32_t n = ar.ReadCount(10000, 9);
            for (std::int32_t k = 0; k < n; ++k) {
                ar.BeginChunk();
                ar.ReadString();
                ar.EndChunk();
            }
            break;
        }
        case 6: {
            std::string s;
            ar.String(s);
            break;
        }
        }
    }
}

} // namespace

// Reads the bytes as a group record holding groups and feed columns with items, enclosures
// and filter rules, in the current or an older layout.
void LoadTree(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (CTestColumn::Register(), true);
    (void)registered;
    static const int versions[] = {212, 209, 207, 203, 201, 199, 139, 120};
    SetArchiveVersion(versions[data[0] % 8]);
    CMemoryArchiveStream stream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    CArchive ar(stream, CArchive::Loading);
    CColumnGroup root;
    try {
        root.Load(ar);
        // Whatever was read must be usable.
        std::vector<CTreeEntry*> columns;
        root.CollectColumns(columns);
        for (CTreeEntry* entry : columns) {
            // A hostile file may put any kind of entry in a group.
            auto* column = dynamic_cast<CFeedColumn*>(entry);
            if (!column)
                continue;
            for (const CItemRef& item : column->GetItems())
                ApplyFilterRules(column->GetFilters(), *item);
        }
    } catch (const CArchiveExeption&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    if (data[0] & 0x80) {
        LoadTree(data + 1, size - 1);
        return 0;
    }
    std::size_t scriptLength = data[0] % 32;
    if (scriptLength + 1 > size)
        return 0;
    CMemoryArchiveStream stream(std::string(reinterpret_cast<const char*>(data) + 1 + scriptLength,
                                            size - 1 - scriptLength));
    CArchive ar(stream, CArchive::Loading);
    try {
        Walk(ar, data + 1, scriptLength, 0);
    } catch (const CArchiveExeption&) {
    }
    return 0;
}
