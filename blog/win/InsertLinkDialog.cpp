/*
 * Opening fills the target list with two loaded strings and copies m_fields into the controls; OK
 * copies them back and closes with 1 only if that succeeds; Cancel closes with IDCANCEL.
 */
#include "blog/win/InsertLinkDialog.h"

#include "controls/win/LanguageTable.h"

LRESULT CInsertLinkDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    // The current-window string is added before the new-window one.
    for (int id : {IDS_BLOG_CURRENT_WINDOW, IDS_BLOG_NEW_WINDOW})
        ::SendDlgItemMessageA(m_hWnd, IDC_LINK_TARGET, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadUiString(id).c_str()));
    DoDataExchange(false);
    return TRUE;
}

LRESULT CInsertLinkDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (DoDataExchange(true))
        EndDialog(1);
    return 0;
}

LRESULT CInsertLinkDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
