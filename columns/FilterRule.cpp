/*
 * Tests one rule against the fields of a record. Under all fields, each non-empty field must
 * match; under any field, one non-empty field must. The shared Decide then turns that outcome into
 * keep or drop. ApplyWebFilterRules chains several rules over the same record.
 */
#include "columns/FilterRule.h"

std::string CFilterRule::ToString() const {
    return Describe(GetFields() == ALL_FIELDS ? "all field " : "any field ");
}

void CFilterRule::GetFieldNames(std::vector<std::string>& out) const {
    out.insert(out.end(), {"All Fields", "Any Field"});
}

bool CFilterRule::Apply(const std::vector<std::string>& fields, bool& markRead) const {
    bool matched = false;
    if (GetFields() == ALL_FIELDS) {
        matched = true;
        for (const std::string& field : fields) {
            if (field.empty()) {
                if (GetCondition() == CONTAINS) {
                    matched = false;
                    break;
                }
                continue;
            }
            if (!MatchesField(field)) {
                matched = false;
                break;
            }
        }
    } else if (GetFields() == ANY_FIELD) {
        for (const std::string& field : fields) {
            if (!field.empty() && MatchesField(field)) {
                matched = true;
                break;
            }
        }
    }
    return Decide(matched, markRead);
}

// Every rule must keep the item, and the first rule that drops it ends the walk. markRead is true
// when any rule applied so far asked for it. An empty rule list keeps the item unmarked.
bool ApplyWebFilterRules(const std::vector<CFilterRule>& rules,
                         const std::vector<std::string>& fields, bool& markRead) {
    markRead = false;
    for (const CFilterRule& rule : rules) {
        bool ruleMarks = false;
        if (!rule.Apply(fields, ruleMarks))
            return false;
        markRead = markRead || ruleMarks;
    }
    return true;
}
