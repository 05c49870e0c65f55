/*
 * Asks whether to turn the column into an RSS column. The question and the check box's starting
 * state come from the constructor, and the box's final state is read back when either button
 * closes the dialog.
 */
#include "dialogs/win/AutodiscoveryDialog.h"

#include "resources/DialogIds.h"

#include <utility>

CAutodiscoveryDialog::CAutodiscoveryDialog(std::string question, bool continueAsking)
    : CDialogImpl(IDD_AUTODISCOVERY), m_question(std::move(question)),
      m_continueAsking(continueAsking) {}

std::string CAutodiscoveryDialog::MakeQuestion(const std::string& address,
                                               const std::string& title) {
    // Filled by hand: the address and the title are the feed's, and a "%" in them stays text.
    return "RSS url " + address + " \n found for channel " + title +
           " \nDo you like to convert this column into RSS Column?";
}

LRESULT CAutodiscoveryDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    CenterWindow();
    ::SetDlgItemTextA(m_hWnd, IDC_AUTODISCOVERY_TEXT, m_question.c_str());
    ::CheckDlgButton(m_hWnd, IDC_AUTODISCOVERY_CONTINUE,
                     m_continueAsking ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CAutodiscoveryDialog::OnEnd(WORD, WORD id, HWND, bool&) {
    // Read for both OK and Cancel, so GetContinueAsking reflects the box whichever way the dialog
    // ends.
    m_continueAsking = ::IsDlgButtonChecked(m_hWnd, IDC_AUTODISCOVERY_CONTINUE) == BST_CHECKED;
    EndDialog(id);
    return 0;
}
