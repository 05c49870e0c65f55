#pragma once
// Settings "Font": face and size of the items, the item descriptions and the feeds tree,
// chosen from the screen's font families, each drawn in its own face.
#include "controls/win/FontComboBox.h"
#include "dialogs/win/SettingsPage.h"

#include <array>
#include <deque>

class CFontSettingsPage : public CSettingsPage {
public:
    explicit CFontSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CFontSettingsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);

    std::array<CFontComboBox, 3> m_lists;
    std::array<CSettings::Font, 3> m_fonts;
    std::deque<FontRecord> m_records; // the lists' item data
};
