#pragma once
// The results of a search over the feeds: every item of the offered columns that the
// predicate accepts (feed items, web records and the items of memories folders), and the
// columns that gave at least one, so the owner knows which change hints concern it. Built and
// read on the user-interface thread.
#include "columns/ItemEventLists.h"
#include "columns/ItemRef.h"
#include "columns/ShownItem.h"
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

    // Every result in the order the columns offered them.
    const std::vector<CShownItem>& GetShownItems() const { return m_items; }
    // The feed items among them (a copy).
    std::vector<CItemRef> GetItems() const;
    const std::vector<CTreeEntry*>& GetSources() const { return m_sources; }

private:
    void CollectFeed(CTreeEntry* column);
    void CollectFolder(CTreeEntry* folder);
    void CollectWeb(CTreeEntry* column);
    void Add(CShownItem item, CTreeEntry* column);

    CTextPredicate m_predicate;
    CItemEventLists m_lists;
    std::vector<CShownItem> m_items;
    std::vector<CTreeEntry*> m_sources;
};
