#pragma once
// Settings "Proxy": none, the system's, or a named server with its login.
#include "dialogs/win/SettingsPage.h"
#include "resources/DialogIds.h"

class CProxySettingsPage : public CSettingsPage {
public:
    explicit CProxySettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CProxySettingsPage)
    COMMAND_RANGE_HANDLER(IDC_PROXY_NONE, IDC_PROXY_SPECIFY, OnProxyType)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnProxyType(WORD, WORD, HWND, bool&);
    // Server, port, user and password only mean something for a named proxy.
    void EnableServerItems(bool enable) const;

    HTTP::CProxySettings::Values m_values;
};
