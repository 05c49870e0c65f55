#pragma once
// Settings "Proxy": none, the system's, or a named server with its login.
#include "dialogs/win/SettingsPage.h"

class CProxySettingsPage : public CSettingsPage {
public:
    explicit CProxySettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CProxySettingsPage)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    HTTP::CProxySettings::Values m_values;
};
