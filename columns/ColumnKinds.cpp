#include "columns/ColumnKinds.h"

#include "columns/UnbuiltEntry.h"

#include <map>
#include <mutex>

namespace {

struct Kind {
    CColumnKinds::UrlGetter getUrl;
    CColumnKinds::Maker make;
};

std::mutex g_lock;

std::map<std::int32_t, Kind>& Kinds() {
    static std::map<std::int32_t, Kind> kinds;
    return kinds;
}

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
    if (getUrl || make)
        Kinds()[type] = {getUrl, make};
    else
        Kinds().erase(type);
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
