/*
 * Matches fresh records against a column's previous ones by hashing, instead of comparing each
 * fresh record with every previous one. The constructor sorts the previous records into groups by
 * their importance flags, and each group keeps its member indices in ascending order. Take then
 * lazily builds, per group, a hash map keyed on the texts that are important both in the group and
 * in the fresh record. It looks up the fresh record's bucket and confirms candidates with
 * SameRecord. Taken flags are shared by all groups, and the lowest index found in any group wins.
 */
#include "columns/SameRecordIndex.h"

#include <functional>
#include <string>

CSameRecordIndex::CSameRecordIndex(const std::vector<CWebResultRef>& records)
    : m_records(records), m_taken(records.size(), false) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<bool> important = ImportantOf(*records[i]);
        CGroup* group = nullptr;
        // Groups are few (one per distinct importance pattern), so a linear scan finds the
        // matching one.
        for (CGroup& g : m_groups) {
            if (g.important == important) {
                group = &g;
                break;
            }
        }
        if (!group) {
            m_groups.emplace_back();
            group = &m_groups.back();
            group->important = std::move(important);
        }
        group->members.push_back(i);
    }
}

std::vector<bool> CSameRecordIndex::ImportantOf(const CWebResult& record) {
    std::vector<bool> important;
    important.reserve(record.Values().size());
    for (const CWebValue& value : record.Values())
        important.push_back(value.important);
    return important;
}

// Only fields important on both sides enter the hash, and && is symmetric, so a member and a fresh
// record whose shared texts agree get the same hash. Both flag vectors must match the record's
// value count; Take ensures this by skipping groups of another size.
std::size_t CSameRecordIndex::HashOf(const CWebResult& record, const std::vector<bool>& a,
                                     const std::vector<bool>& b) {
    std::size_t hash = record.Values().size();
    const std::hash<std::string> text;
    for (std::size_t i = 0; i < record.Values().size(); ++i) {
        if (a[i] && b[i])
            hash = hash * 1000003u ^ text(record.Values()[i].text);
    }
    return hash;
}

void CSameRecordIndex::Build(CGroup& group, const std::vector<bool>& fresh) {
    group.byHash.clear();
    group.byHash.reserve(group.members.size());
    for (std::size_t i : group.members)
        group.byHash[HashOf(*m_records[i], group.important, fresh)].push_back(i);
    group.hashedFor = fresh;
    group.built = true;
}

std::size_t CSameRecordIndex::Take(const CWebResult& fresh) {
    const std::vector<bool> important = ImportantOf(fresh);
    std::size_t best = npos;
    for (CGroup& group : m_groups) {
        // SameRecord wants as many values on both sides.
        if (group.important.size() != important.size())
            continue;
        // The buckets are rebuilt only when the fresh record's importance differs from the one
        // they were hashed for.
        if (!group.built || group.hashedFor != important)
            Build(group, important);
        const auto found = group.byHash.find(HashOf(fresh, important, group.important));
        if (found == group.byHash.end())
            continue;
        std::vector<std::size_t>& candidates = found->second;
        // Taken indices at the front of a bucket are erased, so later lookups of the same bucket
        // don't rescan them. Taken ones further in are skipped by the m_taken test below.
        std::size_t dropped = 0;
        while (dropped < candidates.size() && m_taken[candidates[dropped]])
            ++dropped;
        candidates.erase(candidates.begin(),
                         candidates.begin() + static_cast<std::ptrdiff_t>(dropped));
        for (std::size_t j : candidates) {
            // Buckets are ascending, so once j reaches the best index found in an earlier group,
            // nothing later in this bucket can beat it.
            if (j >= best)
                break;
            if (!m_taken[j] && fresh.SameRecord(*m_records[j])) {
                best = j;
                break;
            }
        }
    }
    if (best != npos)
        m_taken[best] = true;
    return best;
}
