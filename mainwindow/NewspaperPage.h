#pragma once
// The newspaper page: one table holding every shown column in turn, each a header and then
// its items (through its output template) or a status box. Feed values are escaped where they
// land; the background setting is used only when it is a colour.
#include "mainwindow/PageItem.h"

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

// The page for the shown columns; `several` (optional) says whether more than one is shown,
// `items` (optional) takes every item and record the page shows.
std::string BuildNewspaperPage(const std::vector<CTreeEntry*>& shown,
                               const CNewspaperOptions& options, const CNewspaperTexts& texts,
                               bool* several = nullptr, std::vector<CPageItem>* items = nullptr);

// The page of a search: the items found, each a linked title over its content (a web record as
// its column renders it), or the empty text in a status box; `items` takes what it shows.
std::string BuildFoundItemsPage(const std::vector<CPageItem>& found,
                                const CNewspaperOptions& options, const std::string& emptyText,
                                std::vector<CPageItem>* items = nullptr);

// "#rgb", "#rrggbb" or a colour name of letters; anything else gives the default white.
std::string SafeBackgroundColor(const std::string& value);
