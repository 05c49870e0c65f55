#pragma once
// "Output Templates": prologue, item pattern, epilogue and item limit of the column's output
// template; a double-click in the variables list inserts the variable at the pattern's caret.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class COutputTemplatePage : public CSheetPage {
public:
    explicit COutputTemplatePage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;
    bool CheckMoreValues(bool report) override;

    BEGIN_MSG_MAP(COutputTemplatePage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_HANDLER(IDC_OUTPUT_VARIABLES, LBN_DBLCLK, OnVariable)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnVariable(WORD, WORD, HWND, bool&);
    CFeedColumnValues& m_values;
};
