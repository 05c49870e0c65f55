// Reads arbitrary bytes as the root list of "columns.dat" with every entry kind missing from
// the build, so records are kept as raw bytes. Storing what was read either refuses (a kept
// record that cannot stand where it would be written) or gives bytes that read back and store
// again the same.
#include "columns/ColumnTree.h"
#include "columns/UnbuiltEntry.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveExeption.h"
#include "foundation/MemoryArchiveStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Store(CColumnTree& tree) {
    CMemoryArchiveStream out;
    CArchive ar(out, CArchive::Storing);
    tree.StoreArchive(ar);
    return out.Bytes();
}

void Load(CColumnTree& tree, const std::string& bytes) {
    CMemoryArchiveStream in(bytes);
    CArchive ar(in, CArchive::Loading);
    tree.LoadArchive(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
    CUnbuiltEntry::RegisterMissingKinds();
    CColumnTree first;
    Load(first, std::string(reinterpret_cast<const char*>(data), size));
    std::string once;
    try {
        once = Store(first);
    } catch (const CArchiveExeption& e) {
        if (e.GetCode() != CArchiveExeption::Unwritable)
            throw;
        return 0;
    }
    CColumnTree second;
    Load(second, once);
    if (Store(second) != once)
        std::abort();
    return 0;
}
