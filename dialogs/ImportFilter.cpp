/*
 * Tests a feed directory entry against the import list's filter mode and text, and gives the text
 * of each list column.
 */
#include "dialogs/ImportFilter.h"

namespace {
bool Contains(const std::string& field, const std::string& text) {
    // An empty field fails even for an empty filter text, while any non-empty field passes an
    // empty text, because find("") returns 0.
    return !field.empty() && field.find(text) != std::string::npos;
}
} // namespace

bool PassesImportFilter(const CFeedDirectoryEntry& entry, int mode, const std::string& text) {
    switch (mode) {
    case ImportFilterTitle:
        return Contains(entry.GetTitle(), text);
    case ImportFilterDescription:
        return Contains(entry.GetDescription(), text);
    case ImportFilterAddress:
        return Contains(entry.GetSiteUrl(), text);
    case ImportFilterAll:
        return Contains(entry.GetTitle(), text) || Contains(entry.GetDescription(), text) ||
               Contains(entry.GetSiteUrl(), text);
    default:
        // ImportFilterNone and any mode value outside the enum let every entry through.
        return true;
    }
}

const std::string& ImportColumnText(const CFeedDirectoryEntry& entry, int column) {
    switch (column) {
    case 0:
        return entry.GetTitle();
    case 1:
        return entry.GetDescription();
    // Any column other than 0 and 1, negatives included, shows the site address.
    default:
        return entry.GetSiteUrl();
    }
}
