#pragma once
// "Filters": the column's filter rules, one line each, with Add, Remove, Edit, Move Up and
// Move Down. The page edits the sheet's copy of the rules (Cancel drops the edits) and marks
// the copy modified, so that OK reports the column as changed.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class CFilterListPage : public CSheetPage {
public:
    explicit CFilterListPage(CFeedColumnValues& values, bool webColumnHelp = false);

    BEGIN_MSG_MAP(CFilterListPage)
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
    void Rebuild(int select = -1);

    CFeedColumnValues& m_values;
};
