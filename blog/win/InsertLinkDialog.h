/*
 * Declares the link dialog: its exchange map binds the address and title boxes as text, and the
 * target list by selected index, to one LinkFields value that GetFields returns after the dialog
 * ends.
 */
#pragma once
// "Insert Link" (407): address, title and where the link opens; OK ends with 1.
#include "blog/InsertHtml.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogImpl.h"
#include "resources/BlogIds.h"

class CInsertLinkDialog : public CDialogImpl {
public:
    // Pre-filled so that the first exchange in OnInitDialog shows the scheme in the address box.
    CInsertLinkDialog() : CDialogImpl(IDD_INSERT_LINK) { m_fields.url = "http://"; }

    const LinkFields& GetFields() const { return m_fields; }

    BEGIN_MSG_MAP(CInsertLinkDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CInsertLinkDialog)
    DDX_TEXT(IDC_LINK_URL, m_fields.url)
    DDX_TEXT(IDC_LINK_TITLE, m_fields.title)
    DDX_COMBO_INDEX(IDC_LINK_TARGET, m_fields.target)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    LinkFields m_fields;
    CClassicButtons m_buttons;
};
