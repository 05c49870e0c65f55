// Finds, among a web column's previous records, the first one not yet taken that is the same
// record as a fresh one (CWebResult::SameRecord), without comparing each fresh record with
// every previous one: a page of 5,000 records would cost 25 million comparisons a match.
#pragma once

#include "columns/WebResult.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class CSameRecordIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit CSameRecordIndex(const std::vector<CWebResultRef>& records);

    // The first record, in the order given, that is the same as `fresh` and not taken yet;
    // it is taken. npos when there is none.
    std::size_t Take(const CWebResult& fresh);

private:
    // Records compare on the texts of the fields important on both sides. The previous records
    // are grouped by which of their fields are important (one group, unless the template
    // changed between the updates); within a group, by a hash of the texts the fresh record's
    // own important fields share with it.
    struct CGroup {
        std::vector<bool> important;
        std::vector<std::size_t> members;
        // Built on first use for the fresh records' own importance.
        std::vector<bool> hashedFor;
        bool built = false;
        // Ascending; the taken ones at the front are dropped as they are met, so many copies of
        // one record cost no more than one each.
        std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    };

    static std::vector<bool> ImportantOf(const CWebResult& record);
    static std::size_t HashOf(const CWebResult& record, const std::vector<bool>& a,
                              const std::vector<bool>& b);
    void Build(CGroup& group, const std::vector<bool>& fresh);

    const std::vector<CWebResultRef>& m_records;
    std::vector<bool> m_taken;
    std::vector<CGroup> m_groups;
};
