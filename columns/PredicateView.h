#pragma once
// The results of a search over the feeds: every item of the offered columns that the
// predicate accepts, and the columns that gave at least one, so the owner knows which change
// hints concern it. Built and read on the user-interface thread.
//
// RSS and plug-in columns are searched; web columns and memories folders join when their
// kinds offer their items.
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"
#include "columns/TextPredicate.h"

#include <vector>

class CTreeEntry;

class CPredicateView {
public:
    explicit CPredicateView(const CTextPredicate& predicate) : m_predicate(predicate) {}

    // Empties the result, then offers every given entry (groups are walked).
    void Build(const std::vector<CTreeEntry*>& entries);
    // True for hints 21, 26 and 27 about a column that gave results: the owner rebuilds.
    bool OnHint(int hint, const CTreeEntry* entry) const;

    const std::vector<CItemRef>& GetItems() const { return m_items; }
    const std::vector<CTreeEntry*>& GetSources() const { return m_sources; }

private:
    void CollectFeed(CTreeEntry* column);

    CTextPredicate m_predicate;
    CItemEventLists m_lists;
    std::vector<CItemRef> m_items;
    std::vector<CTreeEntry*> m_sources;
};
