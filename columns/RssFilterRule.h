#pragma once
// A filter rule of an RSS or plug-in column, on an item's title, description (its content)
// and link.
#include "columns/FilterRuleBase.h"

class CFeedItem;

class CRssFilterRule : public CFilterRuleBase {
public:
    using CFilterRuleBase::CFilterRuleBase;

    std::string ToString() const override;
    void GetFieldNames(std::vector<std::string>& out) const override;
    // Keep (true) or drop; a matching mark-read rule clears the item's unread flag.
    bool Apply(CFeedItem& item) const;
};

// True when every rule keeps the item; stops at the first rule that drops it.
bool ApplyFilterRules(const std::vector<CRssFilterRule>& rules, CFeedItem& item);
