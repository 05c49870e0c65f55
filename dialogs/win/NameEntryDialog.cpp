/*
 * Runs a dialog that asks for one name; OK checks the text against the dialog's rule, and a
 * refused name keeps the dialog open.
 */
#include "dialogs/win/NameEntryDialog.h"

CNameEntryDialog::CNameEntryDialog(int dialogId, RequiredTextDialog rule, int editId,
                                   int configureId, bool center)
    : CSimpleDialog(dialogId), m_rule(rule), m_editId(editId), m_configureId(configureId),
      m_center(center) {}

LRESULT CNameEntryDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(m_center);
    SetItemText(m_editId, m_name);
    if (m_configureId)
        CheckItem(m_configureId, m_configure);
    return TRUE;
}

LRESULT CNameEntryDialog::OnOK(WORD, WORD, HWND, bool&) {
    // The text is kept before the check, so after a refusal the dialog still holds what was typed;
    // a verdict without a message id refuses silently.
    m_name = ItemText(m_editId);
    if (m_configureId)
        m_configure = IsItemChecked(m_configureId);
    const RequiredTextVerdict verdict = CheckRequiredText(m_rule, m_name);
    if (!verdict.accept) {
        if (verdict.messageId)
            ShowRefusal(verdict.messageId);
        return 0;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CNameEntryDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
