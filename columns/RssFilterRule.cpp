/*
 * Decides per item whether a rule keeps it, by matching the rule against the title, content, link,
 * or all or any of them. ApplyFilterRules chains the rules in order.
 */
#include "columns/RssFilterRule.h"

#include "columns/FeedItem.h"

std::string CRssFilterRule::ToString() const {
    static const char* const phrases[] = {"title ", "description ", "link ", "all field ",
                                          "any field "};
    int fields = GetFields();
    // A field value outside the table gives an empty phrase rather than an index out of range.
    return Describe(fields >= 0 && fields <= ANY_FIELD ? phrases[fields] : "");
}

void CRssFilterRule::GetFieldNames(std::vector<std::string>& out) const {
    out.insert(out.end(), {"All Fields", "Any Field", "Title", "Description", "Link"});
}

bool CRssFilterRule::Apply(CFeedItem& item) const {
    bool matched = false;
    switch (GetFields()) {
    case TITLE:
        matched = MatchesField(item.GetTitle());
        break;
    case DESCRIPTION:
        // The description field is matched against the item's content.
        matched = MatchesField(item.GetContent());
        break;
    case LINK:
        matched = MatchesField(item.GetLink());
        break;
    case ALL_FIELDS:
        // All fields needs a match in each of the three; any field stops at the first that
        // matches.
        matched = MatchesField(item.GetTitle()) && MatchesField(item.GetContent()) &&
                  MatchesField(item.GetLink());
        break;
    case ANY_FIELD:
        matched = MatchesField(item.GetTitle()) || MatchesField(item.GetContent()) ||
                  MatchesField(item.GetLink());
        break;
    // An unknown field leaves matched false, and Decide still chooses keep or drop from that.
    default:
        break;
    }
    bool markRead = false;
    bool keep = Decide(matched, markRead);
    // Only the read flag changes here; the item's other fields stay as they were.
    if (markRead)
        item.SetUnread(false);
    return keep;
}

bool ApplyFilterRules(const std::vector<CRssFilterRule>& rules, CFeedItem& item) {
    for (const CRssFilterRule& rule : rules) {
        // The first rule that drops stops the loop, so later rules neither run nor mark the item
        // read.
        if (!rule.Apply(item))
            return false;
    }
    return true;
}
