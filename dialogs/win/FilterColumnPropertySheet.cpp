/*
 * Builds the two-page sheet over its own copy of the values; m_values is declared before both
 * pages, so their references bind to the copy once it is built.
 */
#include "dialogs/win/FilterColumnPropertySheet.h"

#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

CFilterColumnPropertySheet::CFilterColumnPropertySheet(const CFilterColumnValues& values,
                                                       const CColumnGroup& feeds, bool sorted)
    : m_values(values), m_general(m_values),
      m_feeds(m_values, CFilterFeedTree::Build(feeds, sorted)) {
    AddPage(&m_general);
    AddPage(&m_feeds);
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_SHEET_FILTER_COLUMN));
}
