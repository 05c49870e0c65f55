#pragma once
// A filter rule of a web column, on the named fields of one extracted record. Only "all
// fields" and "any field" apply; empty fields are passed over (under "contains", an empty
// field fails an all-fields rule).
#include "columns/FilterRuleBase.h"

class CFilterRule : public CFilterRuleBase {
public:
    using CFilterRuleBase::CFilterRuleBase;

    std::string ToString() const override;
    void GetFieldNames(std::vector<std::string>& out) const override;
    // The record's field values in order. A matching mark-read rule sets markRead.
    bool Apply(const std::vector<std::string>& fields, bool& markRead) const;
};

bool ApplyWebFilterRules(const std::vector<CFilterRule>& rules,
                         const std::vector<std::string>& fields, bool& markRead);
