#pragma once
// "Find Entries" (399): the text to look for and four flags ("Store Search Results" is hidden
// and stays set).
#include "dialogs/win/SimpleDialog.h"

class CFindItemsDialog : public CSimpleDialog {
public:
    CFindItemsDialog();

    std::string m_text;
    bool m_unreadOnly = false;
    bool m_matchCase = false;
    bool m_wholeWord = false;
    bool m_storeResults = true;

    BEGIN_MSG_MAP(CFindItemsDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
};
