/*
 * Edits update settings held by reference in a CFeedColumnValues. The period controls are filled
 * once at opening, and the two check boxes are refreshed on each activation. Leaving the page
 * writes everything back.
 */
#include "dialogs/win/UpdatePage.h"

#include "dialogs/win/UpdateControls.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "resources/WebEditorIds.h"

// Web picks its own dialog resource, SeveralFeeds gets no help topic, and both Plugin and
// SeveralFeeds get the plug-in behaviour.
CUpdatePage::CUpdatePage(CFeedColumnValues& values, Variant variant)
    : CSheetPage(variant == Web ? IDD_WEB_UPDATE : IDD_FEED_UPDATE, IDS_PAGE_UPDATE,
                 variant == SeveralFeeds ? std::string()
                 : variant == Web        ? "::/Using Glimmerpost/Web Columns/alert.htm"
                                         : "::/Using Glimmerpost/RSS and Atom Columns/alert.htm"),
      m_values(values), m_pluginVariant(variant == Plugin || variant == SeveralFeeds) {}

LRESULT CUpdatePage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    UpdateControls::FillPeriodList(m_hWnd);
    UpdateControls::ShowPeriod(m_hWnd, m_values.period, m_pluginVariant);
    return TRUE;
}

void CUpdatePage::OnSetActive() {
    CheckItem(IDC_UPDATE_SOUND, m_values.sound);
    CheckItem(IDC_UPDATE_ON_START, m_values.updateOnStart);
}

bool CUpdatePage::OnKillActive() {
    m_values.sound = IsItemChecked(IDC_UPDATE_SOUND);
    m_values.updateOnStart = IsItemChecked(IDC_UPDATE_ON_START);
    // The old period is passed on as the fallback for when no list entry is selected.
    m_values.period = UpdateControls::ReadPeriod(m_hWnd, m_values.period);
    return true;
}

LRESULT CUpdatePage::OnRadio(WORD, WORD id, HWND, bool&) {
    UpdateControls::OnPeriodRadio(m_hWnd, id, m_pluginVariant);
    return 0;
}

bool CUpdatePage::CheckMoreValues(bool report) {
    std::string message;
    const int field = UpdateControls::CheckPeriod(m_hWnd, message);
    // A field of 0 means the period is fine; otherwise RefuseField answers false.
    return field == 0 || RefuseField(field, message, report);
}
