#pragma once
// "Output Templates" of a web column: one row per template (pattern, prologue, epilogue,
// limit); Add, Edit (or a double-click), Delete; "Result" shows every template expanded over
// the column's records. Works on the sheet's copy.
#include "dialogs/win/SheetPage.h"
#include "resources/WebEditorIds.h"

#include <commctrl.h>

class CWebColumn;

class CWebOutputTemplatesPage : public CSheetPage {
public:
    explicit CWebOutputTemplatesPage(CWebColumn& column);
    void OnSetActive() override;

    BEGIN_MSG_MAP(CWebOutputTemplatesPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_OUTPUTS_ADD, OnAdd)
    COMMAND_ID_HANDLER(IDC_OUTPUTS_EDIT, OnEdit)
    COMMAND_ID_HANDLER(IDC_OUTPUTS_DELETE, OnDelete)
    COMMAND_ID_HANDLER(IDC_OUTPUTS_RESULT, OnResult)
    NOTIFY_HANDLER(IDC_OUTPUTS_LIST, NM_DBLCLK, OnDoubleClick)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

    void Refill();

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAdd(WORD, WORD, HWND, bool&);
    LRESULT OnEdit(WORD, WORD, HWND, bool&);
    LRESULT OnDelete(WORD, WORD, HWND, bool&);
    LRESULT OnResult(WORD, WORD, HWND, bool&);
    LRESULT OnDoubleClick(int, LPNMHDR, bool&);

    CWebColumn& m_column;
};
