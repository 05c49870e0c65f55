#pragma once
// The newest unread items of the offered columns, at most a given number, newest first by
// received time. Built and read on the user-interface thread.
//
// RSS and plug-in columns are offered; web columns and memories folders join when their
// kinds offer their items.
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"

#include <cstddef>
#include <vector>

class CTreeEntry;

class CLatestItemsView {
public:
    explicit CLatestItemsView(std::size_t limit) : m_limit(limit) {}

    // Offers every given entry (groups are walked), orders the unread, not deleted items
    // newest first (equal times keep the order they were offered in) and keeps the limit.
    void Build(const std::vector<CTreeEntry*>& entries);
    // New items a source reported: each goes to its place, in front of items of the same
    // time; one that would stand behind the last of a full list is passed over. The list
    // never holds more than the limit.
    void AddNewItems(const std::vector<CItemRef>& items);

    const std::vector<CItemRef>& GetItems() const { return m_items; }
    std::size_t GetLimit() const { return m_limit; }

private:
    void CollectFeed(CTreeEntry* column);
    void Insert(const CItemRef& item);

    std::size_t m_limit;
    CItemEventLists m_lists;
    std::vector<CItemRef> m_items;
};
