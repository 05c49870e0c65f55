/*
 * Shows the RSS column's six pages over values read from the column when the sheet is built. Run
 * writes them back through ApplyTo only when DoModal returns 1.
 */
#include "dialogs/win/RssColumnPropertySheet.h"

#include "columns/RssColumn.h"
#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

namespace {
CFeedColumnValues CopyOf(const CRssColumn& column) {
    CFeedColumnValues values;
    values.ReadFrom(column);
    return values;
}
} // namespace

// m_values is initialized from m_opened, and every page takes m_values, so both must come before
// the pages in declaration order.
CRssColumnPropertySheet::CRssColumnPropertySheet(const CRssColumn& column)
    : m_opened(CopyOf(column)), m_values(m_opened), m_general(m_values),
      m_update(m_values, CUpdatePage::Rss), m_output(m_values), m_filters(m_values),
      m_actions(m_values), m_archive(m_values, true) {
    AddPage(&m_general);
    AddPage(&m_update);
    AddPage(&m_output);
    AddPage(&m_filters);
    AddPage(&m_actions);
    AddPage(&m_archive);
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_SHEET_RSS_FEED_PROPERTIES));
}

bool CRssColumnPropertySheet::Run(CRssColumn& column, HWND owner) {
    CRssColumnPropertySheet sheet(column);
    // Any other result returns false and leaves the column unchanged.
    if (sheet.DoModal(owner) != 1)
        return false;
    return sheet.ApplyTo(column);
}
