/*
 * Groups items under their feed column in first-seen order; Apply then gives each column its whole
 * list in one ChangeItems call.
 */
#include "columns/FeedMarkBatch.h"

#include "columns/FeedColumn.h"

bool CFeedMarkBatch::Add(CTreeEntry* owner, const CItemRef& item) {
    auto* feed = dynamic_cast<CFeedColumn*>(owner);
    if (!feed)
        return false;
    // A column already met keeps its index; a new one gets the next batch slot.
    const auto found = m_batchOf.emplace(feed, m_batches.size());
    if (found.second)
        m_batches.emplace_back(feed, std::vector<CItemRef>());
    m_batches[found.first->second].second.push_back(item);
    return true;
}

void CFeedMarkBatch::Apply(const std::function<void(CFeedItem&)>& change) const {
    for (const auto& batch : m_batches)
        batch.first->ChangeItems(batch.second, change);
}
