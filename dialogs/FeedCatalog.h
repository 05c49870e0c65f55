#pragma once
// The catalogue of default feed groups shipped beside the program ("base\base.xml"): a root
// element holding `group` elements, each with a `title` (UTF-8) and a `file`.
#include <string>
#include <vector>

struct CFeedCatalogGroup {
    std::string title;
    std::string file;
};

// "<folder>base\base.xml" for the program's folder (given with its trailing backslash).
std::string FeedCatalogPath(const std::string& programFolder);
// The groups in document order; titles in the display code page. A missing or unreadable
// file gives none.
std::vector<CFeedCatalogGroup> ReadFeedCatalog(const std::string& path);
