#pragma once
// File names made from what the user typed or a feed called itself: the cache file of a
// downloaded feed list (from its address) and the proposed name of a saved column file (from
// its title). Only letters, digits, "-" and "_" are kept, so a name never climbs out of its
// folder or names a device; what is left empty falls back to a fixed name.
#include <string>

class CExchangeFileNames {
public:
    static constexpr std::size_t kMaxLength = 64;
    static const char* const kCacheFallback;  // "feedlist"
    static const char* const kColumnFallback; // "column"

    // "http://www.example.com/list.opml" gives "example".
    static std::string OpmlCacheName(const std::string& address);
    // "http://www.example.com/rss" gives "example".
    static std::string ColumnFileName(const std::string& title);
    // Each other character becomes "_"; a name with no letter or digit, or one the system keeps
    // for a device ("con", "lpt1", ...), gives the fallback.
    static std::string SafeName(const std::string& text, const std::string& fallback);
};
