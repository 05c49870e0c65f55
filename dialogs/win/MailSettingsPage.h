#pragma once
// Settings "Mail": the outgoing server and the sender's address.
#include "dialogs/win/SettingsPage.h"

class CMailSettingsPage : public CSettingsPage {
public:
    explicit CMailSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CMailSettingsPage)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    std::string m_server;
    std::string m_address;
};
