/*
 * Declares the table dialog for template IDD_INSERT_TABLE. Its exchange map binds six text boxes,
 * from the row count to the spacing, to one TableFields value, and its message map routes init, OK
 * and Cancel to the handlers defined with it.
 */
#pragma once
// "Insert Table" (408): the row and cell counts (with spin buttons), border, width, cell
// padding and spacing, all as typed; OK ends with 1.
#include "blog/InsertHtml.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogImpl.h"
#include "resources/BlogIds.h"

class CInsertTableDialog : public CDialogImpl {
public:
    CInsertTableDialog() : CDialogImpl(IDD_INSERT_TABLE) {}

    // After Cancel this still holds the values the controls were given, because only OK reads the
    // controls back.
    const TableFields& GetFields() const { return m_fields; }

    BEGIN_MSG_MAP(CInsertTableDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CInsertTableDialog)
    DDX_TEXT(IDC_TABLE_ROWS, m_fields.rows)
    DDX_TEXT(IDC_TABLE_COLUMNS, m_fields.columns)
    DDX_TEXT(IDC_TABLE_BORDER, m_fields.border)
    DDX_TEXT(IDC_TABLE_WIDTH, m_fields.width)
    DDX_TEXT(IDC_TABLE_PADDING, m_fields.padding)
    DDX_TEXT(IDC_TABLE_SPACING, m_fields.spacing)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    TableFields m_fields;
    CClassicButtons m_buttons;
};
