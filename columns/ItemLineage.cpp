#include "columns/ItemLineage.h"

#include <utility>

void CItemLineage::Add(std::uint32_t generation, const CItemRef& copy) {
    // A copy nobody holds can never be shown or marked again; keeping its entry would keep its
    // block (the count and the item are one allocation) for as long as the lineage lives.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Size(); ++i) {
        CCopy& one = At(i);
        if (one.generation >= generation || one.item.Expired())
            continue;
        if (kept != i)
            At(kept) = std::move(one);
        ++kept;
    }
    if (kept <= kInline) {
        for (std::size_t i = kept; i < m_inline; ++i)
            m_first[i] = CCopy();
        m_inline = kept;
        m_more.clear();
    } else {
        m_more.resize(kept - kInline);
    }
    if (m_more.empty() && m_inline < kInline)
        m_first[m_inline++] = {generation, CWeakItemRef(copy)};
    else
        m_more.push_back({generation, CWeakItemRef(copy)});
}

void CItemLineage::CollectAfter(std::uint32_t generation, std::vector<CItemRef>& out,
                                std::size_t limit) const {
    for (std::size_t i = 0; i < Size() && out.size() < limit; ++i) {
        const CCopy& copy = At(i);
        if (copy.generation <= generation)
            continue;
        CItemRef held = copy.item.Lock();
        if (held)
            out.push_back(std::move(held));
    }
}

CItemRef CItemLineage::FirstAfter(std::uint32_t generation) const {
    for (std::size_t i = 0; i < Size(); ++i) {
        const CCopy& copy = At(i);
        if (copy.generation <= generation)
            continue;
        CItemRef held = copy.item.Lock();
        if (held)
            return held;
    }
    return CItemRef();
}
