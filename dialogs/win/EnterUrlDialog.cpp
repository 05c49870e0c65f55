/*
 * The edit shows m_url when the dialog opens. OK copies the edit's text back into m_url and ends
 * with IDOK, while Cancel ends without touching it.
 */
#include "dialogs/win/EnterUrlDialog.h"

#include "resources/DialogIds.h"

CEnterUrlDialog::CEnterUrlDialog() : CSimpleDialog(IDD_ENTER_URL) {}

LRESULT CEnterUrlDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(true);
    SetItemText(IDC_ENTER_URL, m_url);
    return TRUE;
}

LRESULT CEnterUrlDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_url = ItemText(IDC_ENTER_URL);
    EndDialog(IDOK);
    return 0;
}

LRESULT CEnterUrlDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
