/*
 * Check boxes and browse buttons of the actions page; both handlers first store the controls
 * through OnKillActive.
 */
#include "dialogs/win/UpdateActionsPage.h"

#include "framework/win/FileDialog.h"

LRESULT CUpdateActionsPage::OnCheck(WORD, WORD, HWND, bool&) {
    OnKillActive();
    EnableEdits();
    return 0;
}

LRESULT CUpdateActionsPage::OnBrowse(WORD, WORD id, HWND, bool&) {
    OnKillActive();
    const bool save = id == IDC_ACTIONS_AUTOSAVE_BROWSE;
    CFileDialog dialog(!save, std::string(), std::string(), GetActionPath(save),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    SetActionPath(save, dialog.GetPathName());
    // OnSetActive redraws the controls from the values, so the chosen path appears.
    OnSetActive();
    return 0;
}
