#pragma once
// "Actions": what happens after an update brought new items: save the feed as a file, start
// a program, mail the new items.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class CActionsPage : public CSheetPage {
public:
    explicit CActionsPage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CActionsPage)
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
    CFeedColumnValues& m_values;
};
