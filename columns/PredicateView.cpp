/*
 * Builds the result of a search. Build clears the previous result and registers one collector per
 * column kind with the event lists, then lets each entry's Accept offer itself to the matching
 * collector. Each collector casts the entry to its class, tests every item against the predicate
 * and passes each hit to Add. Add appends the item and records its column once as a source, and
 * OnHint answers from that source list.
 */
#include "columns/PredicateView.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"
#include "columns/MemoryFolder.h"
#include "columns/WebColumn.h"

#include <algorithm>
#include <mutex>

void CPredicateView::Build(const std::vector<CTreeEntry*>& entries) {
    m_items.clear();
    m_sources.clear();
    m_lists.ClearAll();
    m_lists.Add(CItemEventLists::RSS_COLUMNS, this, &CPredicateView::CollectFeed);
    m_lists.Add(CItemEventLists::MEMORY_FOLDERS, this, &CPredicateView::CollectFolder);
    m_lists.Add(CItemEventLists::WEB_COLUMNS, this, &CPredicateView::CollectWeb);
    // Plug-in columns share the feed collector; the cast to CFeedColumn inside it decides whether
    // any items are read.
    m_lists.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CPredicateView::CollectFeed);
    for (CTreeEntry* entry : entries)
        entry->Accept(m_lists);
}

std::vector<CItemRef> CPredicateView::GetItems() const {
    std::vector<CItemRef> items;
    for (const CShownItem& shown : m_items) {
        if (!shown.IsWeb())
            items.push_back(shown.Item());
    }
    return items;
}

void CPredicateView::Add(CShownItem item, CTreeEntry* column) {
    m_items.push_back(std::move(item));
    // The linear search keeps each column once in m_sources, in the order of its first hit, so a
    // column with no hits is never listed.
    if (std::find(m_sources.begin(), m_sources.end(), column) == m_sources.end())
        m_sources.push_back(column);
}

void CPredicateView::CollectFeed(CTreeEntry* column) {
    auto* feed = dynamic_cast<CFeedColumn*>(column);
    if (!feed)
        return;
    for (CItemRef& item : feed->GetItems()) {
        if (m_predicate.Matches(*item, *column))
            Add(std::move(item), column);
    }
}

void CPredicateView::CollectFolder(CTreeEntry* folder) {
    auto* memories = dynamic_cast<CMemoryFolder*>(folder);
    if (!memories)
        return;
    for (CItemRef& item : memories->GetItems()) {
        if (m_predicate.Matches(*item, *folder))
            Add(std::move(item), folder);
    }
}

void CPredicateView::CollectWeb(CTreeEntry* column) {
    auto* web = dynamic_cast<CWebColumn*>(column);
    if (!web)
        return;
    // A running column's parse swaps and frees the records.
    std::lock_guard<std::recursive_mutex> results(web->GetResultsLock());
    for (const auto& search : web->GetSearchTemplates()) {
        for (const CWebResultRef& record : search->GetResults()) {
            if (record && m_predicate.Matches(*record, *column))
                Add(CWebItem{record, column}, column);
        }
    }
}

// Any other hint returns false whatever the entry. For 21, 26 or 27, only a column that gave at
// least one result asks for a rebuild.
bool CPredicateView::OnHint(int hint, const CTreeEntry* entry) const {
    if (hint != 21 && hint != 26 && hint != 27)
        return false;
    return std::find(m_sources.begin(), m_sources.end(), entry) != m_sources.end();
}
