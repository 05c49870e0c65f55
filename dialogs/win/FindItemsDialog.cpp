/*
 * Asks for the text to find and its options. Each opening clears three flags but keeps the last
 * text and the store setting, and OK copies all of them into the public members.
 */
#include "dialogs/win/FindItemsDialog.h"

#include "resources/DialogIds.h"

CFindItemsDialog::CFindItemsDialog() : CSimpleDialog(IDD_FIND_ITEMS) {}

LRESULT CFindItemsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(true); // over the frame, not in the corner of the screen
    m_unreadOnly = m_matchCase = m_wholeWord = false;
    CheckItem(IDC_FIND_UNREAD, false);
    CheckItem(IDC_FIND_MATCH_CASE, false);
    CheckItem(IDC_FIND_WHOLE_WORD, false);
    CheckItem(IDC_FIND_STORE, m_storeResults);
    SetItemText(IDC_FIND_TEXT, m_text);
    // The whole previous text is selected, so typing replaces it.
    HWND edit = ::GetDlgItem(m_hWnd, IDC_FIND_TEXT);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    return FALSE; // the focus is set
}

LRESULT CFindItemsDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_text = ItemText(IDC_FIND_TEXT);
    m_unreadOnly = IsItemChecked(IDC_FIND_UNREAD);
    m_matchCase = IsItemChecked(IDC_FIND_MATCH_CASE);
    m_wholeWord = IsItemChecked(IDC_FIND_WHOLE_WORD);
    m_storeResults = IsItemChecked(IDC_FIND_STORE);
    EndDialog(IDOK);
    return 0;
}

LRESULT CFindItemsDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
