#pragma once
// The item-list half of a feed merge, apart from any column: carrying the reading state of
// old items over to their new copies, keeping what the user kept, and refilling the list from
// the old items by the archive rule. Also the small decisions the completion and the first
// merge make from a list (the popup's items, the default output pattern).
#include "columns/FeedItem.h"
#include "columns/ItemRef.h"
#include "foundation/UnixTime.h"

#include <cstdint>
#include <string>
#include <vector>

// How many old items a column keeps beyond the feed's own.
struct CArchiveRule {
    enum Type : std::uint8_t { Days = 0, Records = 1 };
    bool enabled = false;
    std::uint8_t type = Records;
    std::int32_t depth = 0;
};

// The merge key: title and link, byte for byte.
bool SameTitleAndLink(const CFeedItem& a, const CFeedItem& b);

// Folds freshly parsed items into a column's old list and returns the column's new list:
// the fresh items in feed order (each taking the state of the first old item with the same
// title and link), then clones of the old items the user kept, then clones of the old items
// the archive rule keeps, in old-list order. The old items are not changed except that their
// new flag is cleared and each one that lives on is linked to its successor (SetMergedInto);
// `now` is the moment the days rule counts back from. A clone keeps the user's flag.
std::vector<CItemRef> MergeItemLists(const std::vector<CItemRef>& oldItems,
                                     const std::vector<CItemRef>& freshItems,
                                     const CArchiveRule& rule, UnixTime32 now);

// What a pattern is built from on a column's first merge.
struct CPatternTraits {
    bool titles = false;
    bool links = false;
    bool content = false;
    bool comments = false;
};
CPatternTraits TraitsOfItems(const std::vector<CItemRef>& items);
std::string BuildDefaultPattern(const CPatternTraits& traits);

// The items a popup entry lists for a column's new items, and whether it says "more".
struct CPopupItems {
    std::vector<CItemRef> items;
    bool more = false;
};
constexpr std::size_t kPopupItems = 5;
// RSS columns: the first five new items, "more" when more are new.
CPopupItems SelectPopupItems(const std::vector<CItemRef>& items);
// Plug-in columns: the new ones among the first five items; never "more".
CPopupItems SelectPluginPopupItems(const std::vector<CItemRef>& items);
