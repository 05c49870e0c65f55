// Feeds arbitrary bytes to the RSS and plug-in column records (as a damaged "columns.dat"
// would), to the feed-link search of HTML pages, and to the plug-in column's merge. Any
// outcome but a clean return or CArchiveExeption from a record is a bug.
#include "columns/FeedDiscovery.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "foundation/Archive.h"
#include "foundation/MemoryArchiveStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static const int versions[] = {ARCHIVE_VERSION_CURRENT, 211, 210, 205, 199, 136, 123};
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[0] % 4) {
    case 0:
    case 1: {
        SetArchiveVersion(versions[data[1] % (sizeof versions / sizeof versions[0])]);
        CMemoryArchiveStream stream(bytes);
        CArchive ar(stream, CArchive::Loading);
        try {
            ar.ReadInt(); // the type code, as the tree loader reads it
            if (data[0] % 4 == 0) {
                CRssColumn column;
                column.Load(ar);
            } else {
                CPluginColumn column;
                column.Load(ar);
            }
        } catch (const CArchiveExeption&) {
        }
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        break;
    }
    case 2: {
        std::string feedUrl;
        SniffFeedOrDiscover(bytes, "http://example.com/dir/page.html", feedUrl);
        break;
    }
    default: {
        CPluginColumn column;
        column.SetArchive(true, data[1] & 1, data[1] >> 1);
        column.MergeFeed(bytes);
        column.MergeFeed(bytes);
        break;
    }
    }
    return 0;
}
