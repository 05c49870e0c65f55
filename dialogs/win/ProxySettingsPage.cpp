/*
 * Edits proxy settings through a copy in m_values. ReadSettings takes the copy, and OnSetActive
 * shows it. OnKillActive and OnProxyType read it back, and OnOK alone writes it into the settings.
 * Mode values 0, 1 and 2 match the None, IE and Specify buttons.
 */
#include "dialogs/win/ProxySettingsPage.h"

#include "dialogs/PageMappings.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

CProxySettingsPage::CProxySettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_PROXY, IDS_PAGE_PROXY,
                    ":://Using Glimmerpost/Settings/proxy.htm") {
    // Registers the port field as a number within 0..65535.
    AddNumberField(IDC_PROXY_PORT, 0, 65535);
}

void CProxySettingsPage::ReadSettings() {
    m_values = m_settings.proxy.Get();
}

void CProxySettingsPage::OnSetActive() {
    CheckItem(IDC_PROXY_NONE, m_values.mode == 0);
    CheckItem(IDC_PROXY_IE, m_values.mode == 1);
    CheckItem(IDC_PROXY_SPECIFY, m_values.mode == 2);
    SetItemText(IDC_PROXY_SERVER, m_values.host);
    SetItemNumber(IDC_PROXY_PORT, m_values.port);
    SetItemText(IDC_PROXY_USER, m_values.userName);
    SetItemText(IDC_PROXY_PASSWORD, m_values.password);
    // The server fields are enabled only for mode 2.
    EnableServerItems(m_values.mode == 2);
}

void CProxySettingsPage::EnableServerItems(bool enable) const {
    for (int id : {IDC_PROXY_SERVER, IDC_PROXY_PORT, IDC_PROXY_USER, IDC_PROXY_PASSWORD})
        EnableItem(id, enable);
}

// Runs for any command from IDC_PROXY_NONE through IDC_PROXY_SPECIFY.
LRESULT CProxySettingsPage::OnProxyType(WORD, WORD, HWND, bool&) {
    OnKillActive(); // the page's values follow the click
    EnableServerItems(IsItemChecked(IDC_PROXY_SPECIFY));
    return 0;
}

bool CProxySettingsPage::OnKillActive() {
    // When no button is checked, the mode keeps its previous value.
    if (IsItemChecked(IDC_PROXY_NONE))
        m_values.mode = 0;
    else if (IsItemChecked(IDC_PROXY_IE))
        m_values.mode = 1;
    else if (IsItemChecked(IDC_PROXY_SPECIFY))
        m_values.mode = 2;
    m_values.host = ItemText(IDC_PROXY_SERVER);
    // The port is stored as LeadingInt parses the field's text.
    m_values.port = LeadingInt(ItemText(IDC_PROXY_PORT));
    m_values.userName = ItemText(IDC_PROXY_USER);
    m_values.password = ItemText(IDC_PROXY_PASSWORD);
    return true;
}

void CProxySettingsPage::OnOK() {
    m_settings.proxy.Set(m_values);
}
