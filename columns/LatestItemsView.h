#pragma once
// The newest unread items of the offered columns, at most a given number, newest first by
// received time: feed items, web records and the items of memories folders alike. Built and
// read on the user-interface thread.
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"
#include "columns/ShownItem.h"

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
    void AddNewItems(const std::vector<CShownItem>& items);

    const std::vector<CShownItem>& GetShownItems() const { return m_items; }
    // The feed items among them (a copy).
    std::vector<CItemRef> GetItems() const;
    std::size_t GetLimit() const { return m_limit; }

private:
    void CollectFeed(CTreeEntry* column);
    void CollectFolder(CTreeEntry* folder);
    void CollectWeb(CTreeEntry* column);
    void Insert(const CShownItem& item);

    std::size_t m_limit;
    CItemEventLists m_lists;
    std::vector<CShownItem> m_items;
};
