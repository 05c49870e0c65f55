#pragma once
// "Enter URL" (316): one address; OK ends with 1 whatever the edit holds.
#include "dialogs/win/SimpleDialog.h"

class CEnterUrlDialog : public CSimpleDialog {
public:
    CEnterUrlDialog();
    std::string m_url;

    BEGIN_MSG_MAP(CEnterUrlDialog)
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
