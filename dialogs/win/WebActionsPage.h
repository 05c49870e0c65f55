#pragma once
// "Actions" of a web column: the RSS file after an update (only the new records when asked),
// the program (after every update when "Call Always"), the mail. Works on the sheet's copy.
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"
#include "resources/WebEditorIds.h"

class CWebColumn;

class CWebActionsPage : public CSheetPage {
public:
    explicit CWebActionsPage(CWebColumn& column);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CWebActionsPage)
    COMMAND_ID_HANDLER(IDC_ACTIONS_AUTOSAVE, OnCheck)
    COMMAND_ID_HANDLER(IDC_ACTIONS_CALL, OnCheck)
    COMMAND_ID_HANDLER(IDC_ACTIONS_AUTOSAVE_BROWSE, OnBrowse)
    COMMAND_ID_HANDLER(IDC_ACTIONS_PROGRAM_BROWSE, OnBrowse)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnCheck(WORD, WORD, HWND, bool&);
    LRESULT OnBrowse(WORD, WORD id, HWND, bool&);
    void EnableEdits() const;
    CWebColumn& m_column;
};
