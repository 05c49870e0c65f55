#pragma once
// One match of a downloaded page, in three steps so that only the last holds the column's
// locks: the column prepares it (the page and copies of its templates' settings), the match
// runs on those copies alone, and the column merges the records it found into its own.
#include "columns/FeedMerge.h"
#include "columns/SearchTemplate.h"
#include "columns/WebResult.h"
#include "foundation/UnixTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWebPageMatch {
public:
    // Cuts the records out of the page; false when `stop` ended it (nothing is merged then).
    bool Run(const std::function<bool()>& stop);

    struct CPass {
        std::uint64_t lineage = 0; // the template the records go to
        std::unique_ptr<CSearchTemplate> settings;
        std::vector<CWebResultRef> found;
    };
    // Without templates: the page watch compares the old and new page at the merge.
    bool comparePages = false;
    // The page was read (a missing page merges nothing).
    bool read = false;
    std::string page;
    std::string url;
    CArchiveRule rule;
    UnixTime32 now = 0;
    std::vector<CPass> passes;
};
