#pragma once
// Settings "Interface": items in categories, unread first, descriptions in the item list
// with their limits, sorting of the feeds tree, highlighting of received items.
#include "dialogs/win/SettingsPage.h"
#include "resources/DialogIds.h"

class CInterfaceSettingsPage : public CSettingsPage {
public:
    explicit CInterfaceSettingsPage(CSettings& settings);
    void ReadSettings() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    BEGIN_MSG_MAP(CInterfaceSettingsPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_UI_DESCRIPTIONS, OnCheck)
    COMMAND_ID_HANDLER(IDC_UI_LIMIT_SYMBOLS, OnCheck)
    COMMAND_ID_HANDLER(IDC_UI_LIMIT_ROWS, OnCheck)
    CHAIN_MSG_MAP(CSettingsPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCheck(WORD, WORD, HWND, bool&);
    void EnableDescriptionControls() const;

    int m_groupItems = 0;
    bool m_unreadFirst = false, m_descShow = false, m_limitSymbols = false, m_limitRows = false;
    bool m_sort = false, m_highlight = false;
    int m_symbols = 0, m_rows = 0;
};
