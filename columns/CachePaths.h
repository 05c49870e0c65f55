#pragma once
// Where update jobs keep what they download: the "Cache" folder of the data folder. The
// folder is process-wide; the program sets it once at start (tests point it elsewhere).
#include <cstdint>
#include <string>

// Longest path the platform's ANSI file calls accept, terminator included.
constexpr std::size_t kMaxPath = 260;

// The data folder the cache lives in (GetDataFolder until set), without a trailing separator.
void SetCacheDataFolder(const std::string& folder);
std::string GetCacheDataFolder();

// "<data folder>\Cache\<name>".
std::string MakeCacheFilePath(const std::string& name);
// True when the path names a file directly inside the cache folder. Only such files are ours
// to delete: a local-file column's "cache path" is the user's own file.
bool IsCacheFilePath(const std::string& path);
// The cache name of a feed address: host and path with every character other than a letter,
// digit or '.' made '_', one trailing '_' dropped, then "_<id>.xml". The host-and-path part
// is cut so that the whole path in the cache folder stays within kMaxPath; the id keeps cut
// names apart.
std::string MakeCacheName(const std::string& url, std::int32_t id);
// The temporary file a gzip reply is unpacked from: "<data folder>\Cache\Column_<id>.gz".
std::string MakeGzipCachePath(std::int32_t id);
// The site icon's file name in the "IconCache" folder: the host followed by ".ico", made safe
// as one file name (letters, digits, '.', '-' and '_' kept, everything else '_'; no leading
// dot, no "..", no device name such as "con" or "lpt1"). Empty for an empty host.
std::string MakeIconFileName(const std::string& host);
// "<data folder>\IconCache\<name>" of a name MakeIconFileName made; empty for an empty name.
std::string MakeIconFilePath(const std::string& name);
