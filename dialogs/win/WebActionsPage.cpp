/*
 * Connects the Actions page's controls to a web column. OnSetActive loads the column's autosave,
 * program and mail settings into check boxes and edits, and OnKillActive writes all of them back.
 * EnableEdits greys out each edit whose controlling check box is clear. GetActionPath and
 * SetActionPath let the base page's browse handling read or change a path without knowing the
 * column type: save true means the autosave file, save false means the program path.
 */
#include "dialogs/win/WebActionsPage.h"

#include "columns/WebColumn.h"
#include "resources/StringIds.h"

CWebActionsPage::CWebActionsPage(CWebColumn& column)
    : CUpdateActionsPage(IDD_WEB_ACTIONS, IDS_PAGE_ACTIONS,
                         "::/Using Glimmerpost/Web Columns/actions.htm"),
      m_column(column) {}

// The file name and the only-new box follow the autosave box, and the program path follows the
// call box. The mail address edit is not touched here.
void CWebActionsPage::EnableEdits() const {
    const bool autosave = IsItemChecked(IDC_ACTIONS_AUTOSAVE);
    EnableItem(IDC_ACTIONS_AUTOSAVE_FILE, autosave);
    EnableItem(IDC_WEB_ACTIONS_ONLY_NEW, autosave);
    EnableItem(IDC_ACTIONS_PROGRAM, IsItemChecked(IDC_ACTIONS_CALL));
}

void CWebActionsPage::OnSetActive() {
    CheckItem(IDC_ACTIONS_AUTOSAVE, m_column.GetAutosave());
    CheckItem(IDC_WEB_ACTIONS_ONLY_NEW, m_column.GetOnlyNew());
    SetItemText(IDC_ACTIONS_AUTOSAVE_FILE, m_column.GetAutosaveFile());
    CheckItem(IDC_ACTIONS_CALL, m_column.GetCallProgram());
    CheckItem(IDC_WEB_ACTIONS_ALWAYS, m_column.GetAlways());
    SetItemText(IDC_ACTIONS_PROGRAM, m_column.GetProgramPath());
    CheckItem(IDC_ACTIONS_MAIL, m_column.GetSendMail());
    SetItemText(IDC_ACTIONS_MAIL_ADDRESS, m_column.GetMailAddress());
    CheckItem(IDC_ACTIONS_INCLUDE_BODY, m_column.GetIncludeBody());
    // This runs after the checks are set, so the enabled state matches the values just loaded.
    EnableEdits();
}

bool CWebActionsPage::OnKillActive() {
    // All six flags go to the column in one SetActions call, in the order that call takes them.
    // The page always returns true.
    m_column.SetActions(IsItemChecked(IDC_ACTIONS_AUTOSAVE), IsItemChecked(IDC_ACTIONS_CALL),
                        IsItemChecked(IDC_ACTIONS_MAIL), IsItemChecked(IDC_ACTIONS_INCLUDE_BODY),
                        IsItemChecked(IDC_WEB_ACTIONS_ONLY_NEW),
                        IsItemChecked(IDC_WEB_ACTIONS_ALWAYS));
    m_column.SetAutosaveFile(ItemText(IDC_ACTIONS_AUTOSAVE_FILE));
    m_column.SetProgramPath(ItemText(IDC_ACTIONS_PROGRAM));
    m_column.SetMailAddress(ItemText(IDC_ACTIONS_MAIL_ADDRESS));
    return true;
}

std::string CWebActionsPage::GetActionPath(bool save) const {
    return save ? m_column.GetAutosaveFile() : m_column.GetProgramPath();
}

void CWebActionsPage::SetActionPath(bool save, const std::string& path) {
    if (save)
        m_column.SetAutosaveFile(path);
    else
        m_column.SetProgramPath(path);
}
