/*
 * Runs the modal dialog that reads one line of search words. The edit starts filled from m_text
 * and fully selected. OK closes only when the data exchange succeeds, and Cancel closes without
 * reading the edit.
 */
#include "dialogs/win/SearchSubscriptionDialog.h"

LRESULT CSearchSubscriptionDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    DoDataExchange(false);
    CenterWindow();
    HWND edit = ::GetDlgItem(m_hWnd, IDC_SEARCH_SUBSCRIPTION_TEXT);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    // Returning FALSE keeps the dialog manager from moving the focus, so the selection made above
    // stays.
    return FALSE; // the focus is set
}

LRESULT CSearchSubscriptionDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (DoDataExchange(true))
        EndDialog(IDOK);
    return 0;
}

LRESULT CSearchSubscriptionDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
