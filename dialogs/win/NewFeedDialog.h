#pragma once
// "New Web Feed" (289) and "New RSS or ATOM feed" (292): a name, an address (taken from the
// clipboard when it holds one), and whether to open the new column's properties. The RSS
// dialog may take its title from the feed instead.
#include "dialogs/DialogRules.h"
#include "dialogs/win/SimpleDialog.h"

class CNewFeedDialog : public CSimpleDialog {
public:
    CNewFeedDialog(int dialogId, RequiredTextDialog rule, std::string defaultName);

    std::string m_name;
    std::string m_url;
    bool m_configure = true;
    bool m_titleFromFeed = false;

    BEGIN_MSG_MAP(CNewFeedDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    RequiredTextDialog m_rule;
};
