/*
 * Opening fills the alignment list and copies m_fields into the controls; OK copies them back and
 * closes with 1 only if that succeeds; Cancel closes without reading them.
 */
#include "blog/win/InsertImageDialog.h"

LRESULT CInsertImageDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    // The loop stops at the first index whose name is null.
    for (int i = 0; const char* name = ImageAlignName(i); ++i)
        ::SendDlgItemMessageA(m_hWnd, IDC_IMAGE_ALIGN, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name));
    DoDataExchange(false);
    return TRUE;
}

LRESULT CInsertImageDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (DoDataExchange(true))
        EndDialog(1);
    return 0;
}

LRESULT CInsertImageDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
