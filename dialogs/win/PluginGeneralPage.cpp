/*
 * Edits only the column title in the shared values: copied into the field when the page is shown
 * and read back when it is left.
 */
#include "dialogs/win/PluginGeneralPage.h"

#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CPluginGeneralPage::CPluginGeneralPage(CFeedColumnValues& values)
    : CSheetPage(IDD_PLUGIN_GENERAL, IDS_PAGE_GENERAL), m_values(values) {}

void CPluginGeneralPage::OnSetActive() {
    SetItemText(IDC_FEED_TITLE, m_values.title);
}

bool CPluginGeneralPage::OnKillActive() {
    m_values.title = ItemText(IDC_FEED_TITLE);
    return true;
}
