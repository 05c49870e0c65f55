#pragma once
// The one road by which a tree entry is freed (see docs/architecture.md, "Entry lifetimes").
// The document that owns an entry takes it out of its group, then Retire stops the updates of
// the entry and of everything below it, tells the event registry's listeners (the aggregate
// columns, on any thread) and then every registered CEntryHolder; only after that is the
// entry deleted. A replacement is a retirement of the old entry plus an addition of the new.
//
// Every entry alive is also on a list, so that a holder that resolves a pointer it was told
// to drop is caught: strict mode (tests) stops the process at once, otherwise the pointer
// resolves to none.
#include <cstddef>
#include <vector>

class CEntryHolder;
class CTreeEntry;

class CEntryLifetime {
public:
    // The entry and every entry below it (children before their group's later siblings).
    static std::vector<CTreeEntry*> CollectSubtree(CTreeEntry* entry);
    // Stops updates, then tells listeners and holders, for the entry and all below it. The
    // caller has taken the entry out of its group and deletes it afterwards.
    static void Retire(CTreeEntry* entry);
    // Retire, then delete.
    static void Free(CTreeEntry* entry);

    static bool IsLive(const CTreeEntry* entry);
    // The entry itself while it lives; a freed entry is a fault of its holder (strict: abort).
    static CTreeEntry* Resolve(CTreeEntry* entry);
    static void SetStrict(bool on);
    static bool IsStrict();
    // How many live entries there are (tests).
    static std::size_t LiveCount();

private:
    friend class CEntryHolder;
    friend class CTreeEntry;
    static void AddHolder(CEntryHolder* holder);
    static void RemoveHolder(CEntryHolder* holder);
    static void Born(const CTreeEntry* entry);
    static void Died(const CTreeEntry* entry);
};
