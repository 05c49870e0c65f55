#include "columns/EntryLifetime.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/EntryHolder.h"
#include "foundation/EventRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

// Entries are made on any thread (a sheet's copy, a reader on a worker), so the list of live
// ones has a lock of its own; holders live on the user-interface thread, but a lock costs
// nothing there and keeps a stray worker from corrupting the list.
struct Registry {
    std::mutex liveLock;
    std::unordered_set<const CTreeEntry*> live;
    std::mutex holderLock;
    std::vector<CEntryHolder*> holders;
    std::atomic<bool> strict{false};
};

Registry& Reg() {
    // Never destroyed: entries and holders with static lifetime go after it otherwise.
    static Registry* registry = new Registry;
    return *registry;
}

bool IsHolder(CEntryHolder* holder) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.holderLock);
    return std::find(reg.holders.begin(), reg.holders.end(), holder) != reg.holders.end();
}

void CollectBelow(CTreeEntry* entry, std::vector<CTreeEntry*>& out) {
    out.push_back(entry);
    if (entry->GetType() != ENTRY_GROUP)
        return;
    if (auto* group = dynamic_cast<CColumnGroup*>(entry))
        for (CTreeEntry* child : group->GetChildren())
            CollectBelow(child, out);
}

} // namespace

std::vector<CTreeEntry*> CEntryLifetime::CollectSubtree(CTreeEntry* entry) {
    std::vector<CTreeEntry*> out;
    if (entry)
        CollectBelow(entry, out);
    return out;
}

void CEntryLifetime::Retire(CTreeEntry* entry) {
    const std::vector<CTreeEntry*> doomed = CollectSubtree(entry);
    // A job still writing into a column must end before anything lets go of it; so must one
    // that a stop left to end on its own (the column is idle, its thread not yet over).
    for (CTreeEntry* one : doomed) {
        if (auto* column = dynamic_cast<CColumn*>(one)) {
            if (column->IsUpdating() || !column->IsReadyToStart())
                column->CancelUpdate();
        }
    }
    for (CTreeEntry* one : doomed)
        CEventRegistry::Instance().NotifyEntryRemoved(one);
    std::vector<CEntryHolder*> holders;
    {
        std::lock_guard<std::mutex> lock(Reg().holderLock);
        holders = Reg().holders;
    }
    // A holder may close (and so unregister) another while it lets go: only those still
    // registered are called.
    for (CTreeEntry* one : doomed)
        for (CEntryHolder* holder : holders)
            if (IsHolder(holder))
                holder->ReleaseEntry(one);
}

void CEntryLifetime::Free(CTreeEntry* entry) {
    if (!entry)
        return;
    Retire(entry);
    delete entry;
}

bool CEntryLifetime::IsLive(const CTreeEntry* entry) {
    if (!entry)
        return false;
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.liveLock);
    return reg.live.count(entry) != 0;
}

CTreeEntry* CEntryLifetime::Resolve(CTreeEntry* entry) {
    if (!entry || IsLive(entry))
        return entry;
    if (Reg().strict) {
        std::fprintf(stderr, "freed tree entry %p resolved by a holder\n",
                     static_cast<void*>(entry));
        std::fflush(stderr);
        std::abort();
    }
    return nullptr;
}

void CEntryLifetime::SetStrict(bool on) {
    Reg().strict = on;
}

bool CEntryLifetime::IsStrict() {
    return Reg().strict;
}

std::size_t CEntryLifetime::LiveCount() {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.liveLock);
    return reg.live.size();
}

void CEntryLifetime::AddHolder(CEntryHolder* holder) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.holderLock);
    reg.holders.push_back(holder);
}

void CEntryLifetime::RemoveHolder(CEntryHolder* holder) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.holderLock);
    reg.holders.erase(std::remove(reg.holders.begin(), reg.holders.end(), holder),
                      reg.holders.end());
}

void CEntryLifetime::Born(const CTreeEntry* entry) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.liveLock);
    reg.live.insert(entry);
}

void CEntryLifetime::Died(const CTreeEntry* entry) {
    Registry& reg = Reg();
    std::lock_guard<std::mutex> lock(reg.liveLock);
    reg.live.erase(entry);
}
