#pragma once
// Builds an empty entry from its archive type code, for the readers of group records and tree
// files. Groups and memories folders are built in; every other kind registers its maker once,
// before the first load (the tree document does this for the kinds it knows).
#include "columns/TreeEntry.h"

#include <memory>

class CEntryFactory {
public:
    using Maker = CTreeEntry* (*)();

    static void Register(std::int32_t type, Maker maker);
    // None for codes that build nothing (unknown kinds and the old records 1 and 3).
    static std::unique_ptr<CTreeEntry> Create(std::int32_t type);

    // Reads (and drops) what follows a type code that builds nothing: the three chunks of an
    // old record (1, 3), or the one chunk of any other record.
    static void SkipRecord(CArchive& ar, std::int32_t type);
};
