#pragma once
// The newspaper page: one table holding every shown column in turn, each a header and then
// its items (through its output template) or a status box. Feed values are escaped where they
// land; the background setting is used only when it is a colour.
#include <string>
#include <vector>

class CTreeEntry;

// Interface texts: the program's own, written as HTML.
struct CNewspaperTexts {
    std::string updating = "Feed is updating";           // 513
    std::string noNewRecords = "No New Records";         // 514
    std::string changed = "Feed was changed ";           // 515
    std::string notUpdated = "Feed wasn't updated yet "; // 516
    std::string checkPattern =                           // 566
        "Probably web page was changed and you should update your search pattern";
};

struct CNewspaperOptions {
    std::string background = "#ffffff";
    int groupItems = 0; // CSettings::GroupItems: 0 all, 1 unread, 2 none
};

// The page for the shown columns; `several` (optional) says whether more than one is shown.
std::string BuildNewspaperPage(const std::vector<CTreeEntry*>& shown,
                               const CNewspaperOptions& options, const CNewspaperTexts& texts,
                               bool* several = nullptr);

// "#rgb", "#rrggbb" or a colour name of letters; anything else gives the default white.
std::string SafeBackgroundColor(const std::string& value);
