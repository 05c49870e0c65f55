#include "columns/LatestItemsView.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"

#include <algorithm>

namespace {

bool Wanted(const CItemRef& item) {
    return item && item->IsUnread() && !item->IsDeleted();
}

} // namespace

void CLatestItemsView::Build(const std::vector<CTreeEntry*>& entries) {
    m_items.clear();
    m_lists.ClearAll();
    m_lists.Add(CItemEventLists::RSS_COLUMNS, this, &CLatestItemsView::CollectFeed);
    m_lists.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CLatestItemsView::CollectFeed);
    for (CTreeEntry* entry : entries)
        entry->Accept(m_lists);
    std::stable_sort(m_items.begin(), m_items.end(), [](const CItemRef& a, const CItemRef& b) {
        return a->GetReceived() > b->GetReceived();
    });
    if (m_items.size() > m_limit)
        m_items.resize(m_limit);
}

void CLatestItemsView::CollectFeed(CTreeEntry* column) {
    auto* feed = dynamic_cast<CFeedColumn*>(column);
    if (!feed)
        return;
    for (CItemRef& item : feed->GetItems()) {
        if (Wanted(item))
            m_items.push_back(item);
    }
}

void CLatestItemsView::Insert(const CItemRef& item) {
    // A source that reports an item again does not show it twice.
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        return;
    const auto at = std::find_if(m_items.begin(), m_items.end(), [&item](const CItemRef& held) {
        return held->GetReceived() <= item->GetReceived();
    });
    if (at == m_items.end() && m_items.size() >= m_limit)
        return;
    m_items.insert(at, item);
    // The list keeps the limit's number of items: only what lies beyond it goes.
    while (m_items.size() > m_limit)
        m_items.pop_back();
}

void CLatestItemsView::AddNewItems(const std::vector<CItemRef>& items) {
    for (const CItemRef& item : items) {
        if (Wanted(item))
            Insert(item);
    }
}
