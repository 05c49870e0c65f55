/*
 * Backs the "Mail" settings page: the server and the sender address come from the settings through
 * GetMail, are shown and read back as text, and are written with SetMail only on OK.
 */
#include "dialogs/win/MailSettingsPage.h"

#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CMailSettingsPage::CMailSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_MAIL, IDS_PAGE_MAIL,
                    ":://Using Glimmerpost/Settings/mail.htm") {}

void CMailSettingsPage::ReadSettings() {
    m_settings.GetMail(m_server, m_address);
}

void CMailSettingsPage::OnSetActive() {
    SetItemText(IDC_MAIL_SMTP, m_server);
    SetItemText(IDC_MAIL_ADDRESS, m_address);
}

bool CMailSettingsPage::OnKillActive() {
    m_server = ItemText(IDC_MAIL_SMTP);
    m_address = ItemText(IDC_MAIL_ADDRESS);
    return true;
}

void CMailSettingsPage::OnOK() {
    m_settings.SetMail(m_server, m_address);
}
