#pragma once
// "Filter Column Properties Dialog": General and Feeds over a copy of the filter column's
// values; the caller takes Values() after OK.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/FilterColumnFeedsPage.h"
#include "dialogs/win/FilterColumnGeneralPage.h"

class CFilterColumnPropertySheet : public CPropertySheetDlg {
public:
    // `feeds`: the feed tree's root; `sorted`: the "sortcolumns" setting.
    CFilterColumnPropertySheet(const CFilterColumnValues& values, const CColumnGroup& feeds,
                               bool sorted);
    CFilterColumnValues& Values() { return m_values; }

private:
    CFilterColumnValues m_values;
    CFilterColumnGeneralPage m_general;
    CFilterColumnFeedsPage m_feeds;
};
