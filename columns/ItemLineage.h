#pragma once
// The copies one feed item has had across its column's merges, shared by all of them: each
// merge adds the copy that took the last one's place. The copies are held weakly, so an old
// item a view keeps finds the copy its column holds now without keeping the copies between
// alive. Read and written only under the owning column's items lock.
#include "columns/ItemRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CItemLineage {
public:
    // Adds the copy of that generation, in place of any of the same or a later one; forgets
    // the copies nobody holds any more.
    void Add(std::uint32_t generation, const CItemRef& copy);
    // The copies after that generation that are still held, oldest first (at most `limit`).
    void CollectAfter(std::uint32_t generation, std::vector<CItemRef>& out,
                      std::size_t limit) const;
    // The first copy after that generation that is still held.
    CItemRef FirstAfter(std::uint32_t generation) const;

private:
    struct CCopy {
        std::uint32_t generation = 0;
        CWeakItemRef item;
    };
    std::size_t Size() const { return m_inline + m_more.size(); }
    CCopy& At(std::size_t i) { return i < m_inline ? m_first[i] : m_more[i - m_inline]; }
    const CCopy& At(std::size_t i) const {
        return i < m_inline ? m_first[i] : m_more[i - m_inline];
    }

    // Between merges a lineage holds the column's copy and perhaps the one before it: those
    // lie in the lineage itself, and a merge makes no list of its own for each item.
    static constexpr std::size_t kInline = 2;
    CCopy m_first[kInline];
    std::size_t m_inline = 0;
    std::vector<CCopy> m_more; // the copies after m_first, while more are held at once
};
