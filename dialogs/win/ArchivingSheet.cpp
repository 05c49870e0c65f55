/*
 * m_values is declared before m_archive, so the page is built on values that are already copied.
 */
#include "dialogs/win/ArchivingSheet.h"

#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

CArchivingSheet::CArchivingSheet(const CFeedColumnValues& start)
    : m_values(start), m_archive(m_values, false) {
    AddPage(&m_archive);
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_PAGE_ARCHIVE));
}
