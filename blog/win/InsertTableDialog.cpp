/*
 * Opening sets the range of both spin buttons and copies m_fields into the controls; OK copies
 * them back and closes with 1 only if that succeeds.
 */
#include "blog/win/InsertTableDialog.h"

#include <commctrl.h>

LRESULT CInsertTableDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    ::SendDlgItemMessageA(m_hWnd, IDC_TABLE_ROWS_SPIN, UDM_SETRANGE32, 0, kMaxTableRows);
    ::SendDlgItemMessageA(m_hWnd, IDC_TABLE_COLUMNS_SPIN, UDM_SETRANGE32, 0, kMaxTableCells);
    DoDataExchange(false);
    return TRUE;
}

LRESULT CInsertTableDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (DoDataExchange(true))
        EndDialog(1);
    return 0;
}

LRESULT CInsertTableDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
