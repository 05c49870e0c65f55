/*
 * Builds a one-page sheet over a private copy of start; m_values is declared first, so the page's
 * reference points at a built object.
 */
#include "dialogs/win/UpdateIntervalSheet.h"

#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

CUpdateIntervalSheet::CUpdateIntervalSheet(const CFeedColumnValues& start)
    : m_values(start), m_update(m_values, CUpdatePage::SeveralFeeds) {
    AddPage(&m_update);
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_PAGE_UPDATE));
}
