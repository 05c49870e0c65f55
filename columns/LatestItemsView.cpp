/*
 * Gathers the newest unread items for the latest-items view. Build registers one collector per
 * source kind, lets each entry offer itself, then stable-sorts the items newest first and trims
 * them to the limit. AddNewItems later places reported items in order and skips duplicates. Each
 * collector wraps its items in CShownItem and keeps only those that Wanted accepts.
 */
#include "columns/LatestItemsView.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/WebColumn.h"

#include <algorithm>
#include <mutex>

namespace {

// A null item, one already read, or one flagged deleted is left out.
bool Wanted(const CShownItem& item) {
    return item.Get() && item.IsUnread() && !item.IsDeleted();
}

} // namespace

void CLatestItemsView::Build(const std::vector<CTreeEntry*>& entries) {
    m_items.clear();
    m_lists.ClearAll();
    // Plugin columns use CollectFeed too, and it skips any entry that is not a CFeedColumn.
    m_lists.Add(CItemEventLists::RSS_COLUMNS, this, &CLatestItemsView::CollectFeed);
    m_lists.Add(CItemEventLists::MEMORY_FOLDERS, this, &CLatestItemsView::CollectFolder);
    m_lists.Add(CItemEventLists::WEB_COLUMNS, this, &CLatestItemsView::CollectWeb);
    m_lists.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CLatestItemsView::CollectFeed);
    for (CTreeEntry* entry : entries)
        entry->Accept(m_lists);
    // The sort is stable, so equal received times keep their collection order. For example, times
    // 5, 9, 5 become 9, 5, 5, with the two 5s in the order they were offered.
    std::stable_sort(m_items.begin(), m_items.end(), [](const CShownItem& a, const CShownItem& b) {
        return a.GetReceived() > b.GetReceived();
    });
    if (m_items.size() > m_limit)
        m_items.resize(m_limit);
}

std::vector<CItemRef> CLatestItemsView::GetItems() const {
    std::vector<CItemRef> items;
    for (const CShownItem& shown : m_items) {
        // Web records are left out, so only feed and folder items are returned.
        if (!shown.IsWeb())
            items.push_back(shown.Item());
    }
    return items;
}

void CLatestItemsView::CollectFeed(CTreeEntry* column) {
    auto* feed = dynamic_cast<CFeedColumn*>(column);
    if (!feed)
        return;
    for (CItemRef& item : feed->GetItems()) {
        CShownItem shown(std::move(item));
        if (Wanted(shown))
            m_items.push_back(std::move(shown));
    }
}

void CLatestItemsView::CollectFolder(CTreeEntry* folder) {
    auto* memories = dynamic_cast<CMemoryFolder*>(folder);
    if (!memories)
        return;
    for (CItemRef& item : memories->GetItems()) {
        CShownItem shown(std::move(item));
        if (Wanted(shown))
            m_items.push_back(std::move(shown));
    }
}

void CLatestItemsView::CollectWeb(CTreeEntry* column) {
    auto* web = dynamic_cast<CWebColumn*>(column);
    if (!web)
        return;
    // A running column's parse swaps and frees the records.
    std::lock_guard<std::recursive_mutex> results(web->GetResultsLock());
    for (const auto& search : web->GetSearchTemplates()) {
        for (const CWebResultRef& record : search->GetResults()) {
            CShownItem shown(CWebItem{record, column});
            if (record && Wanted(shown))
                m_items.push_back(std::move(shown));
        }
    }
}

void CLatestItemsView::Insert(const CShownItem& item) {
    // A source that reports an item again does not show it twice.
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        return;
    // This finds the first held item that is not newer, so the new item goes in front of equal
    // times. For example, with held 9, 5, 3 and a new 5, it is inserted at index 1.
    const auto at = std::find_if(m_items.begin(), m_items.end(), [&item](const CShownItem& held) {
        return held.GetReceived() <= item.GetReceived();
    });
    // An item past the end of a full list would be popped straight away, so it is not inserted.
    if (at == m_items.end() && m_items.size() >= m_limit)
        return;
    m_items.insert(at, item);
    // The list keeps the limit's number of items: only what lies beyond it goes.
    while (m_items.size() > m_limit)
        m_items.pop_back();
}

void CLatestItemsView::AddNewItems(const std::vector<CShownItem>& items) {
    for (const CShownItem& item : items) {
        if (Wanted(item))
            Insert(item);
    }
}
