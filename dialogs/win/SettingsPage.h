#pragma once
// The base of the program settings pages: the settings object the sheet edits, and the spin
// buttons of the page, each kept inside its range (one step at a time from the edit's value).
#include "columns/Settings.h"
#include "dialogs/win/SheetPage.h"

#include <commctrl.h>
#include <vector>

class CSettingsPage : public CSheetPage {
public:
    CSettingsPage(CSettings& settings, int dialogId, int titleId, std::string helpTopic)
        : CSheetPage(dialogId, titleId, std::move(helpTopic)), m_settings(settings) {}

    BEGIN_MSG_MAP(CSettingsPage)
    NOTIFY_CODE_HANDLER(UDN_DELTAPOS, OnSpin)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

protected:
    struct Spin {
        int spinId;
        int editId;
        int minimum;
        int maximum;
    };
    void AddSpin(int spinId, int editId, int minimum, int maximum);
    // Gives each spin its range (from the opening handler).
    void SetSpinRanges() const;
    int ItemNumber(int id) const;
    void SetItemNumber(int id, int value) const;

    CSettings& m_settings;

private:
    LRESULT OnSpin(int, NMHDR* header, bool& handled);
    std::vector<Spin> m_spins;
};
