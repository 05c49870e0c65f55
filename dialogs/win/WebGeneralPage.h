#pragma once
// "General" of a web column: title, address, local-file flag, login, password, encoding, the
// "Load only first" byte range, the Last-Modified switch, the view mode; "Test it!" tries the
// address. Writes into the sheet's copy of the column when it is left.
#include "dialogs/win/SheetPage.h"
#include "resources/WebEditorIds.h"

class CWebColumn;

class CWebGeneralPage : public CSheetPage {
public:
    explicit CWebGeneralPage(CWebColumn& column);
    void OnSetActive() override;
    bool OnKillActive() override;
    bool CheckMoreValues(bool report) override;

    BEGIN_MSG_MAP(CWebGeneralPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_WEB_TEST, OnTest)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTest(WORD, WORD, HWND, bool&);
    CWebColumn& m_column;
};
