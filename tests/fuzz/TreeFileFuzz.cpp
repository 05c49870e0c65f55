// Reads arbitrary bytes as the root list of "columns.dat" with every entry kind missing from
// the build, so records are kept as raw bytes with their nested chunks found by scanning.
// Storing what was read and reading that again must give the same bytes when stored again.
#include "columns/ColumnTree.h"
#include "columns/UnbuiltEntry.h"
#include "foundation/Archive.h"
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
    const std::string once = Store(first);
    CColumnTree second;
    Load(second, once);
    if (Store(second) != once)
        std::abort();
    return 0;
}
