/*
 * Keeps one process-wide table from an entry type code to the functions a column kind registered:
 * an address reader, a maker and, optionally, a description setter. Register adds or replaces a
 * kind, and removes it when both functions are null. RegisterDescription only amends a kind that
 * is already in the table, so it has to come after Register. Lookups copy a kind's record out
 * under the mutex and call its functions after the lock is released.
 */
#include "columns/ColumnKinds.h"

#include "columns/UnbuiltEntry.h"

#include <map>
#include <mutex>

namespace {

struct Kind {
    CColumnKinds::UrlGetter getUrl;
    CColumnKinds::Maker make;
    CColumnKinds::DescriptionSetter setDescription;
};

std::mutex g_lock;

// A function-local static, built on first use, so a kind registering from another file's static
// initializer finds the map already constructed.
std::map<std::int32_t, Kind>& Kinds() {
    static std::map<std::int32_t, Kind> kinds;
    return kinds;
}

// Copies the record rather than returning a pointer into the map, so the lock is not held while a
// getter or maker runs, and a later Register cannot invalidate what the caller holds.
bool Find(std::int32_t type, Kind& kind) {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = Kinds().find(type);
    if (it == Kinds().end())
        return false;
    kind = it->second;
    return true;
}

} // namespace

void CColumnKinds::Register(std::int32_t type, UrlGetter getUrl, Maker make) {
    std::lock_guard<std::mutex> lock(g_lock);
    // Registering again replaces the whole record, so a description setter registered earlier is
    // dropped and has to be registered again.
    if (getUrl || make)
        Kinds()[type] = {getUrl, make, nullptr};
    else
        Kinds().erase(type);
}

void CColumnKinds::RegisterDescription(std::int32_t type, DescriptionSetter setDescription) {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = Kinds().find(type);
    if (it != Kinds().end())
        it->second.setDescription = setDescription;
}

std::string CColumnKinds::GetUrl(const CTreeEntry& entry) {
    Kind kind{};
    // A kept record of a kind that is not built is not what the getter expects.
    if (CUnbuiltEntry::IsUnbuilt(&entry) || !Find(entry.GetType(), kind) || !kind.getUrl)
        return std::string();
    return kind.getUrl(entry);
}

CTreeEntry* CColumnKinds::Make(std::int32_t type, const std::string& title,
                               const std::string& url) {
    Kind kind{};
    if (!Find(type, kind) || !kind.make)
        return nullptr;
    return kind.make(title, url);
}

CTreeEntry* CColumnKinds::Make(std::int32_t type, const std::string& title, const std::string& url,
                               const std::string& description) {
    Kind kind{};
    if (!Find(type, kind) || !kind.make)
        return nullptr;
    CTreeEntry* entry = kind.make(title, url);
    if (entry && kind.setDescription && !description.empty())
        kind.setDescription(*entry, description);
    return entry;
}
