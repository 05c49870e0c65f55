#pragma once
// One feed offered for import: where it came from (a feed list or a feed directory) and what
// it says about itself. Empty strings stand for what the source did not give.
#include <string>

struct CFeedDirectoryEntry {
    std::string pageUrl; // the site's own page
    std::string feedUrl; // the address of the feed document
    std::string description;
    std::string title;
};
