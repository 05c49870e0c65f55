#pragma once
// "Filters" of a web column: its rules (any field or all fields), one line each, with Add,
// Remove, Edit, Move Up and Move Down, on the sheet's copy of the column.
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class CWebColumn;

class CWebFilterListPage : public CSheetPage {
public:
    explicit CWebFilterListPage(CWebColumn& column);

    BEGIN_MSG_MAP(CWebFilterListPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_FILTERS_ADD, OnAdd)
    COMMAND_ID_HANDLER(IDC_FILTERS_REMOVE, OnRemove)
    COMMAND_ID_HANDLER(IDC_FILTERS_EDIT, OnEdit)
    COMMAND_HANDLER(IDC_FILTERS_LIST, LBN_DBLCLK, OnEdit)
    COMMAND_ID_HANDLER(IDC_FILTERS_UP, OnMove)
    COMMAND_ID_HANDLER(IDC_FILTERS_DOWN, OnMove)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAdd(WORD, WORD, HWND, bool&);
    LRESULT OnRemove(WORD, WORD, HWND, bool&);
    LRESULT OnEdit(WORD, WORD, HWND, bool&);
    LRESULT OnMove(WORD, WORD id, HWND, bool&);
    int Selection() const;
    void Rebuild();

    CWebColumn& m_column;
};
