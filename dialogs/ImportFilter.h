#pragma once
// Which candidates the "Import RSS Feeds" list shows, and what its rows say.
#include "columns/FeedDirectoryEntry.h"

#include <string>

enum ImportFilterMode : int {
    ImportFilterTitle = 0,
    ImportFilterDescription = 1,
    ImportFilterAddress = 2, // the site's address
    ImportFilterAll = 3,     // title, description or site address
    ImportFilterNone = 4,
};

// A plain, case-exact substring test on the chosen field; a field without text never passes
// (unless there is no filter).
bool PassesImportFilter(const CFeedDirectoryEntry& entry, int mode, const std::string& text);

// The list's columns: 0 title, 1 description, 2 site address.
const std::string& ImportColumnText(const CFeedDirectoryEntry& entry, int column);
