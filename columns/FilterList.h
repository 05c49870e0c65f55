#pragma once
// A column's list of filter rules in the archive and in the column file.
#include "columns/FilterRuleBase.h"
#include "columns/IndentedText.h"
#include "foundation/Archive.h"

#include <string>
#include <vector>

constexpr std::int32_t kMaxFilterRules = 10000;

// The count, then one chunk per rule.
template <class Rule> void SerializeFilters(CArchive& ar, std::vector<Rule>& rules) {
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(rules.size()));
        for (Rule& rule : rules)
            rule.Serialize(ar);
        return;
    }
    std::int32_t count = ar.ReadCount(kMaxFilterRules, CArchive::kChunkHeaderSize);
    std::vector<Rule> read(static_cast<std::size_t>(count));
    for (Rule& rule : read)
        rule.Serialize(ar);
    rules.swap(read);
}

// The "filters" element, one line per rule, written only for a list that is not empty.
template <class Rule>
void WriteFiltersXml(const std::vector<Rule>& rules, std::string& out, int indent) {
    if (rules.empty())
        return;
    AppendIndentedLine(out, indent, "<filters>");
    for (const Rule& rule : rules)
        AppendIndentedLine(out, indent + 1, rule.ToXmlLine());
    AppendIndentedLine(out, indent, "</filters>");
}
