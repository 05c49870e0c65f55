/*
 * Copies the general fields of the shared CFilterColumnValues into the controls each time the page
 * becomes active, and back when it is left, so the other page and the sheet always see the latest
 * text and flags.
 */
#include "dialogs/win/FilterColumnGeneralPage.h"

#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CFilterColumnGeneralPage::CFilterColumnGeneralPage(CFilterColumnValues& values)
    : CSheetPage(IDD_FILTER_COLUMN_GENERAL, IDS_PAGE_GENERAL), m_values(values) {}

void CFilterColumnGeneralPage::OnSetActive() {
    SetItemText(IDC_FILTERCOL_TITLE, m_values.title);
    SetItemText(IDC_FILTERCOL_TEXT, m_values.expression);
    CheckItem(IDC_FILTERCOL_WHOLE_WORD, m_values.wholeWord);
    CheckItem(IDC_FILTERCOL_MATCH_CASE, m_values.matchCase);
    CheckItem(IDC_FILTERCOL_REFILTER, m_values.refilter);
}

bool CFilterColumnGeneralPage::OnKillActive() {
    m_values.title = ItemText(IDC_FILTERCOL_TITLE);
    m_values.expression = ItemText(IDC_FILTERCOL_TEXT);
    m_values.wholeWord = IsItemChecked(IDC_FILTERCOL_WHOLE_WORD);
    m_values.matchCase = IsItemChecked(IDC_FILTERCOL_MATCH_CASE);
    m_values.refilter = IsItemChecked(IDC_FILTERCOL_REFILTER);
    // Never refuses the change of page.
    return true;
}
