#include "columns/PredicateView.h"

#include "columns/FeedColumn.h"
#include "columns/FeedItem.h"

#include <algorithm>

void CPredicateView::Build(const std::vector<CTreeEntry*>& entries) {
    m_items.clear();
    m_sources.clear();
    m_lists.ClearAll();
    m_lists.Add(CItemEventLists::RSS_COLUMNS, this, &CPredicateView::CollectFeed);
    m_lists.Add(CItemEventLists::PLUGIN_COLUMNS, this, &CPredicateView::CollectFeed);
    for (CTreeEntry* entry : entries)
        entry->Accept(m_lists);
}

void CPredicateView::CollectFeed(CTreeEntry* column) {
    auto* feed = dynamic_cast<CFeedColumn*>(column);
    if (!feed)
        return;
    bool any = false;
    for (CItemRef& item : feed->GetItems()) {
        if (m_predicate.Matches(*item, *column)) {
            m_items.push_back(item);
            any = true;
        }
    }
    if (any && std::find(m_sources.begin(), m_sources.end(), column) == m_sources.end())
        m_sources.push_back(column);
}

bool CPredicateView::OnHint(int hint, const CTreeEntry* entry) const {
    if (hint != 21 && hint != 26 && hint != 27)
        return false;
    return std::find(m_sources.begin(), m_sources.end(), entry) != m_sources.end();
}
