/*
 * Declares the "General" settings page, which holds a copy of each setting between ReadSettings
 * and OnOK so the controls can be refilled whenever the page is shown again.
 */
#pragma once
// Settings "General": start-up and close behaviour, the encoding, mark-as-read time, sounds
// and popups.
#include "dialogs/win/SettingsPage.h"

class CGeneralSettingsPage : public CSettingsPage {
public:
    explicit CGeneralSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CGeneralSettingsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);

    bool m_launch = false, m_minimizeOnStart = false, m_externalBrowser = false;
    bool m_minimizeOnClose = false, m_markRead = false;
    bool m_noSounds = false, m_noPopups = false, m_popupTitles = false;
    // Position of the selected encoding in the combo box, not the encoding code itself.
    int m_encodingPosition = 0;
    int m_markReadSeconds = 0;
    int m_popupDelay = 0;
};
