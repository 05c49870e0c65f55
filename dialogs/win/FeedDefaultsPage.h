/*
 * The three period radios share OnRadio, and the archive check box goes to OnArchiveEnable; every
 * other message chains to CSettingsPage. The four fields are the working copy between ReadSettings
 * and OnOK, with archiving by records as the starting rule.
 */
#pragma once
// Settings "Feeds": the update period and archive rule that new feeds get.
#include "dialogs/win/SettingsPage.h"
#include "resources/DialogIds.h"

class CFeedDefaultsPage : public CSettingsPage {
public:
    explicit CFeedDefaultsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    bool CheckMoreValues(bool report) override;
    void OnOK() override;

    BEGIN_MSG_MAP(CFeedDefaultsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_UPDATE_EVERY, OnRadio)
    COMMAND_ID_HANDLER(IDC_UPDATE_CUSTOM, OnRadio)
    COMMAND_ID_HANDLER(IDC_UPDATE_MANUAL, OnRadio)
    COMMAND_ID_HANDLER(IDC_ARCHIVE_ENABLE, OnArchiveEnable)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRadio(WORD, WORD id, HWND, bool&);
    LRESULT OnArchiveEnable(WORD, WORD, HWND, bool&);

    int m_period = 0;
    bool m_archiveEnabled = false;
    bool m_byRecords = true;
    int m_depth = 0;
};
