/*
 * Binds the Actions page's check boxes and edits to the shared feed column values: each activation
 * loads the controls from the values, leaving the page copies them back, and the two browse paths
 * are read and written through the GetActionPath and SetActionPath overrides.
 */
#include "dialogs/win/ActionsPage.h"

#include "resources/StringIds.h"

CActionsPage::CActionsPage(CFeedColumnValues& values)
    : CUpdateActionsPage(IDD_FEED_ACTIONS, IDS_PAGE_ACTIONS,
                         "::/Using Glimmerpost/RSS and Atom Columns/actions.htm"),
      m_values(values) {}

// Enabling reads the stored values, not the check boxes, so the values must be current when this
// runs.
void CActionsPage::EnableEdits() const {
    EnableItem(IDC_ACTIONS_AUTOSAVE_FILE, m_values.autosave);
    EnableItem(IDC_ACTIONS_PROGRAM, m_values.callProgram);
}

void CActionsPage::OnSetActive() {
    CheckItem(IDC_ACTIONS_AUTOSAVE, m_values.autosave);
    SetItemText(IDC_ACTIONS_AUTOSAVE_FILE, m_values.autosaveFile);
    CheckItem(IDC_ACTIONS_CALL, m_values.callProgram);
    SetItemText(IDC_ACTIONS_PROGRAM, m_values.program);
    CheckItem(IDC_ACTIONS_MAIL, m_values.sendMail);
    SetItemText(IDC_ACTIONS_MAIL_ADDRESS, m_values.mailAddress);
    CheckItem(IDC_ACTIONS_INCLUDE_BODY, m_values.includeBody);
    EnableEdits();
}

bool CActionsPage::OnKillActive() {
    m_values.autosave = IsItemChecked(IDC_ACTIONS_AUTOSAVE);
    m_values.autosaveFile = ItemText(IDC_ACTIONS_AUTOSAVE_FILE);
    m_values.callProgram = IsItemChecked(IDC_ACTIONS_CALL);
    m_values.program = ItemText(IDC_ACTIONS_PROGRAM);
    m_values.sendMail = IsItemChecked(IDC_ACTIONS_MAIL);
    m_values.mailAddress = ItemText(IDC_ACTIONS_MAIL_ADDRESS);
    m_values.includeBody = IsItemChecked(IDC_ACTIONS_INCLUDE_BODY);
    return true;
}

// A save value of true selects the autosave file; false selects the program to call.
std::string CActionsPage::GetActionPath(bool save) const {
    return save ? m_values.autosaveFile : m_values.program;
}

void CActionsPage::SetActionPath(bool save, const std::string& path) {
    (save ? m_values.autosaveFile : m_values.program) = path;
}
