#pragma once
// The user's marks of many items at once, gathered by the feed column that owns each: every
// column then changes its items (and the copies a merge made of them) under one hold of its
// items lock and recounts once, however many items it has in the batch.
#include "columns/FeedItem.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class CFeedColumn;
class CTreeEntry;

class CFeedMarkBatch {
public:
    // The item goes with its column when the column is a feed column; false otherwise (the
    // caller marks such an item itself).
    bool Add(CTreeEntry* owner, const CItemRef& item);
    // Each column's items changed in one go, in the order the columns were first met.
    void Apply(const std::function<void(CFeedItem&)>& change) const;

private:
    std::vector<std::pair<CFeedColumn*, std::vector<CItemRef>>> m_batches;
    std::unordered_map<CFeedColumn*, std::size_t> m_batchOf;
};
