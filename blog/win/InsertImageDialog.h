/*
 * Declares the image dialog for template IDD_INSERT_IMAGE. Its message map sends init, OK and
 * Cancel to private handlers, and its exchange map ties five text boxes and the alignment list to
 * one ImageFields value. The alignment is exchanged as the list's selected index, so it follows
 * the order in which OnInitDialog adds the names. The caller reads the result through GetFields
 * once the dialog has ended with 1.
 */
#pragma once
// "Insert Image" (410): source, alternate text, alignment, border and spacing; OK ends
// with 1.
#include "blog/InsertHtml.h"
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogImpl.h"
#include "resources/BlogIds.h"

class CInsertImageDialog : public CDialogImpl {
public:
    CInsertImageDialog() : CDialogImpl(IDD_INSERT_IMAGE) {}

    const ImageFields& GetFields() const { return m_fields; }

    BEGIN_MSG_MAP(CInsertImageDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    BEGIN_DDX_MAP(CInsertImageDialog)
    DDX_TEXT(IDC_IMAGE_SOURCE, m_fields.source)
    DDX_TEXT(IDC_IMAGE_ALT, m_fields.alt)
    DDX_COMBO_INDEX(IDC_IMAGE_ALIGN, m_fields.align)
    DDX_TEXT(IDC_IMAGE_BORDER, m_fields.border)
    DDX_TEXT(IDC_IMAGE_HSPACE, m_fields.hspace)
    DDX_TEXT(IDC_IMAGE_VSPACE, m_fields.vspace)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    ImageFields m_fields;
    CClassicButtons m_buttons;
};
