/*
 * Compares a tab with a query tab on the fields a mask selects, stopping at the first difference
 * and filling the query on success.
 */
#include "controls/win/TabItem.h"

bool CTabItem::MatchFields(CTabItem& query, unsigned mask) const {
    if ((mask & kTabMatchRect) && !::EqualRect(&rect, &query.rect))
        return false;
    if ((mask & kTabMatchImage) && image != query.image)
        return false;
    if ((mask & kTabMatchText) && text != query.text)
        return false;
    if ((mask & kTabMatchToolTip) && toolTip != query.toolTip)
        return false;
    if ((mask & kTabMatchData) && view != query.view)
        return false;
    // The whole tab is copied, so the query afterwards also carries the fields the mask did not
    // compare.
    query = *this;
    return true;
}
