#pragma once
// "Filter Properties" (323): edits one filter rule in place on OK; Cancel leaves it as it was.
#include "columns/FilterRuleBase.h"
#include "dialogs/win/SimpleDialog.h"

class CFilterRuleDialog : public CSimpleDialog {
public:
    explicit CFilterRuleDialog(CFilterRuleBase& rule);

    BEGIN_MSG_MAP(CFilterRuleDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    int ListSelection(int id) const;

    CFilterRuleBase& m_rule;
};
