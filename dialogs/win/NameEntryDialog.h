#pragma once
// The dialogs that ask for one name: a group title, a LiveJournal user, a Yahoo group, a
// memories folder or group. OK refuses an empty name (with its message, or silently for the
// memories names).
#include "dialogs/DialogRules.h"
#include "dialogs/win/SimpleDialog.h"

class CNameEntryDialog : public CSimpleDialog {
public:
    // `configureId` 0: the dialog has no "Configurate" box.
    CNameEntryDialog(int dialogId, RequiredTextDialog rule, int editId, int configureId,
                     bool center);

    std::string m_name;
    bool m_configure = false;

    BEGIN_MSG_MAP(CNameEntryDialog)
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
    int m_editId;
    int m_configureId;
    bool m_center;
};
