#pragma once
// "Output Template Properties" (225): limit, prologue, pattern and epilogue of one output
// template of a web column, the column's field references to insert, and "Output" showing the
// template over the column's records. OK stores into the template.
#include "dialogs/win/SimpleDialog.h"
#include "resources/WebEditorIds.h"

class COutputTemplate;
class CWebColumn;

class COutputTemplateDialog : public CSimpleDialog {
public:
    COutputTemplateDialog(COutputTemplate& output, const CWebColumn& column);

    BEGIN_MSG_MAP(COutputTemplateDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    COMMAND_ID_HANDLER(IDC_OTP_OUTPUT, OnOutput)
    COMMAND_ID_HANDLER(IDC_OTP_HELP, OnHelp)
    COMMAND_HANDLER(IDC_OTP_VARIABLES, LBN_DBLCLK, OnVariable)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    LRESULT OnOutput(WORD, WORD, HWND, bool&);
    LRESULT OnHelp(WORD, WORD, HWND, bool&);
    LRESULT OnVariable(WORD, WORD, HWND, bool&);
    // False (with its message) when the pattern is refused.
    bool Store();

    COutputTemplate& m_output;
    const CWebColumn& m_column;
};
