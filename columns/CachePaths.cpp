/*
 * Builds the names and paths of cache files under the data folder, which is set by
 * SetCacheDataFolder or otherwise taken from GetDataFolder, plus a Cache or IconCache subfolder.
 * Cache names come from a feed address and a column id and are cut to fit the path limit. Icon
 * names come from a host and avoid device names and runs of dots. IsCacheFilePath accepts only a
 * file directly inside the Cache folder.
 */
#include "columns/CachePaths.h"

#include "foundation/Environment.h"
#include "foundation/UrlParts.h"

#include <mutex>

namespace {

// g_folderSet lets even an empty folder set by SetCacheDataFolder override GetDataFolder.
std::mutex g_lock;
bool g_folderSet = false;
std::string g_folder;

const char kCacheSubfolder[] = "Cache";

// A hyphen is not kept, so it becomes an underscore in cache names.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

void StripScheme(std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (text.compare(0, prefix.size(), prefix) == 0) {
            text.erase(0, prefix.size());
            return;
        }
    }
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Paths compare as the platform's file system does: Windows ignores the case of letters and
// takes either slash.
bool SamePathChar(char a, char b) {
    if (IsSeparator(a) || IsSeparator(b))
        return IsSeparator(a) && IsSeparator(b);
#ifdef _WIN32
    if (a >= 'A' && a <= 'Z')
        a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z')
        b = static_cast<char>(b - 'A' + 'a');
#endif
    return a == b;
}

} // namespace

void SetCacheDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_folder = folder;
    // Trailing slashes are dropped so joining never doubles a separator; a folder of slashes only
    // becomes empty.
    while (!g_folder.empty() && (g_folder.back() == '\\' || g_folder.back() == '/'))
        g_folder.pop_back();
    g_folderSet = true;
}

std::string GetCacheDataFolder() {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_folderSet)
            return g_folder;
    }
    std::string folder = GetDataFolder();
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string MakeCacheFilePath(const std::string& name) {
    return GetCacheDataFolder() + kPathSeparator + kCacheSubfolder + kPathSeparator + name;
}

bool IsCacheFilePath(const std::string& path) {
    const std::string folder = MakeCacheFilePath(std::string());
    // The prefix ends with a separator, so the path must be strictly longer to name a file.
    if (path.size() <= folder.size())
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        if (!SamePathChar(path[i], folder[i]))
            return false;
    }
    const std::string name = path.substr(folder.size());
    if (name == "." || name == "..")
        return false;
    // A name only: no way out of the folder, no stream or drive part.
    return name.find_first_of("\\/:") == std::string::npos;
}

// If the parts give host feeds.host.test and path /a/b.rss with id 7, the stem becomes
// feeds.host.test_a_b.rss and the name feeds.host.test_a_b.rss_7.xml. An address that fails to
// crack leaves the stem empty, and the name is _7.xml.
std::string MakeCacheName(const std::string& url, std::int32_t id) {
    CUrlParts parts;
    std::string stem;
    if (parts.Crack(url))
        stem = parts.GetHost().substr(0, 255) + parts.GetPath().substr(0, 255);
    StripScheme(stem);
    for (char& c : stem) {
        if (!IsNameChar(c))
            c = '_';
    }
    if (!stem.empty() && stem.back() == '_')
        stem.pop_back();
    const std::string suffix = "_" + std::to_string(id) + ".xml";
    // A name past the platform's limit would make every update of the column fail to create
    // its cache file.
    const std::size_t fixed = MakeCacheFilePath(std::string()).size() + suffix.size() + 1;
    // When the fixed part alone reaches kMaxPath, room is 0 and the name is the suffix alone.
    const std::size_t room = fixed < kMaxPath ? kMaxPath - fixed : 0;
    if (stem.size() > room)
        stem.resize(room);
    return stem + suffix;
}

std::string MakeGzipCachePath(std::int32_t id) {
    return MakeCacheFilePath("Column_" + std::to_string(id) + ".gz");
}

std::string MakeIconFileName(const std::string& host) {
    // Any character other than a letter, digit, dot, hyphen or underscore becomes an underscore.
    // For example, a..b gives a._b, and a leading dot becomes an underscore.
    std::string name;
    for (char c : host) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                          (u >= '0' && u <= '9') || c == '.' || c == '-' || c == '_';
        // A dot after a dot would make "..".
        if (c == '.' && (name.empty() || name.back() == '.'))
            name += '_';
        else
            name += keep ? c : '_';
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    if (name.empty())
        return std::string();
    // The platform opens a device for these names whatever extension follows.
    std::string base = name.substr(0, name.find('.'));
    for (char& c : base)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
    bool device = false;
    for (const char* d : kDevices)
        device = device || base == d;
    // COM or LPT followed by one digit also counts, in any case: Lpt3.host gives base lpt3 and the
    // name _Lpt3.host.ico.
    if (base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
        base[3] >= '0' && base[3] <= '9')
        device = true;
    if (device)
        name = "_" + name;
    return name + ".ico";
}

std::string MakeIconFilePath(const std::string& name) {
    // The empty name MakeIconFileName returns for a host with nothing usable gives an empty path.
    if (name.empty())
        return std::string();
    return GetCacheDataFolder() + kPathSeparator + "IconCache" + kPathSeparator + name;
}
