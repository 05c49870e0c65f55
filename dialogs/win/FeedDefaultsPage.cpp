/*
 * ReadSettings copies the four settings into members. The period list is filled and shown once, at
 * WM_INITDIALOG, and the archive controls are shown on each activation. Leaving the page reads
 * both back. OnOK writes the members to the settings and applies them as column defaults.
 */
#include "dialogs/win/FeedDefaultsPage.h"

#include "dialogs/win/UpdateControls.h"
#include "resources/StringIds.h"

CFeedDefaultsPage::CFeedDefaultsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_FEEDS, IDS_PAGE_FEEDS,
                    "::/Using Glimmerpost/Settings/column.htm") {}

void CFeedDefaultsPage::ReadSettings() {
    m_period = m_settings.updatePeriod;
    m_archiveEnabled = m_settings.archiveEnabled;
    m_byRecords = m_settings.archiveByRecords;
    m_depth = m_settings.archiveDepth;
}

LRESULT CFeedDefaultsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    UpdateControls::FillPeriodList(m_hWnd);
    UpdateControls::ShowPeriod(m_hWnd, m_period, false);
    return TRUE;
}

void CFeedDefaultsPage::OnSetActive() {
    UpdateControls::ShowArchive(m_hWnd, m_archiveEnabled, m_byRecords, m_depth);
}

bool CFeedDefaultsPage::OnKillActive() {
    m_period = UpdateControls::ReadPeriod(m_hWnd, m_period);
    UpdateControls::ReadArchive(m_hWnd, m_archiveEnabled, m_byRecords, m_depth);
    return true;
}

LRESULT CFeedDefaultsPage::OnRadio(WORD, WORD id, HWND, bool&) {
    UpdateControls::OnPeriodRadio(m_hWnd, id, false);
    return 0;
}

LRESULT CFeedDefaultsPage::OnArchiveEnable(WORD, WORD, HWND, bool&) {
    // Called to refresh m_archiveEnabled from the check box before the archive controls are
    // enabled or disabled; it also rereads the period and the other archive values.
    OnKillActive();
    UpdateControls::EnableArchive(m_hWnd, m_archiveEnabled);
    return 0;
}

void CFeedDefaultsPage::OnOK() {
    m_settings.updatePeriod = m_period;
    m_settings.archiveEnabled = m_archiveEnabled;
    m_settings.archiveByRecords = m_byRecords;
    m_settings.archiveDepth = m_depth;
    // New columns take these from now on.
    m_settings.ApplyColumnDefaults();
}

bool CFeedDefaultsPage::CheckMoreValues(bool report) {
    std::string message;
    // The period is checked first, and the archive only when the period passes, so at most one
    // field is refused at a time.
    int field = UpdateControls::CheckPeriod(m_hWnd, message);
    if (field == 0)
        field = UpdateControls::CheckArchive(m_hWnd, message);
    // True when both checks pass; otherwise the result is RefuseField's.
    return field == 0 || RefuseField(field, message, report);
}
