#pragma once
// The "Actions" page of a column: what happens after an update brought new items (save the
// feed as a file, start a program, mail the new items). The check boxes enable their fields,
// and the two "..." buttons browse for the file to save and the program to start. The pages of
// the column kinds say where the values live.
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

#include <string>

class CUpdateActionsPage : public CSheetPage {
public:
    BEGIN_MSG_MAP(CUpdateActionsPage)
    COMMAND_ID_HANDLER(IDC_ACTIONS_AUTOSAVE, OnCheck)
    COMMAND_ID_HANDLER(IDC_ACTIONS_CALL, OnCheck)
    COMMAND_ID_HANDLER(IDC_ACTIONS_AUTOSAVE_BROWSE, OnBrowse)
    COMMAND_ID_HANDLER(IDC_ACTIONS_PROGRAM_BROWSE, OnBrowse)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

protected:
    using CSheetPage::CSheetPage;

    // The fields follow their check boxes.
    virtual void EnableEdits() const = 0;
    // The file the feed is saved as (`save`), or the program to start.
    virtual std::string GetActionPath(bool save) const = 0;
    virtual void SetActionPath(bool save, const std::string& path) = 0;

private:
    LRESULT OnCheck(WORD, WORD, HWND, bool&);
    LRESULT OnBrowse(WORD, WORD id, HWND, bool&);
};
