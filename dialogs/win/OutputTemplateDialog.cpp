/*
 * Edits one output template of a web column in a modal dialog. OnInitDialog fills the fields from
 * the template and lists the column's output fields. Store checks the limit and the pattern and
 * then writes all four values into the template; both OK and Output go through it. Output then
 * renders the stored template over the column's output source into the result pane. A double-click
 * in the field list inserts the chosen name into the pattern at the caret.
 */
#include "dialogs/win/OutputTemplateDialog.h"

#include "dialogs/win/RichEditLibrary.h"

#include "columns/OutputTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/EditLineBreaks.h"
#include "dialogs/FieldValues.h"
#include "resources/StringIds.h"
#include "dialogs/PageMappings.h"
#include "dialogs/WebPageMappings.h"
#include "dialogs/win/FieldRefusal.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/ReportList.h"

COutputTemplateDialog::COutputTemplateDialog(COutputTemplate& output, const CWebColumn& column)
    : CSimpleDialog(IDD_OUTPUT_TEMPLATE_PROPERTIES), m_output(output), m_column(column) {
    // The result pane is a rich edit, so its library must be loaded before the dialog window is
    // created.
    EnsureRichEditLibrary();
}

LRESULT COutputTemplateDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(true);
    SetItemText(IDC_OTP_LIMIT, FormatLimit(m_output.GetMaxOccure()));
    SetItemText(IDC_OTP_PROLOGUE, m_output.GetPrologue());
    // ToEditLines turns each lone "\n" into "\r\n" so that the pattern's lines show as separate
    // lines in the edit control.
    SetItemText(IDC_OTP_PATTERN, ReportList::ToEditLines(m_output.GetPattern()));
    SetItemText(IDC_OTP_EPILOGUE, m_output.GetEpilogue());
    for (const std::string& name : m_column.ListOutputFields())
        ::SendDlgItemMessageA(m_hWnd, IDC_OTP_VARIABLES, LB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(name.c_str()));
    // Returning TRUE lets the dialog manager give focus to its default control.
    return TRUE;
}

// Nothing is written on a false return: a bad limit stops before the pattern is touched. The
// limit, prologue and epilogue are written only after SetPattern has accepted the pattern.
bool COutputTemplateDialog::Store() {
    int limit = 0;
    // ReadItemLimit refuses text that is not a limit, and RefuseDialogField reports the
    // 0..kMaxItemLimit range against the limit field.
    if (!ReadItemLimit(ItemText(IDC_OTP_LIMIT), limit)) {
        RefuseDialogField(m_hWnd, IDC_OTP_LIMIT, LoadUiString(IDS_FIELD_LIMIT), 0, kMaxItemLimit);
        return false;
    }
    // A pattern past the cap is refused here, before anything is taken.
    if (!m_output.SetPattern(RestoreLineBreaks(ItemText(IDC_OTP_PATTERN), m_output.GetPattern()))) {
        // The message states the cap as kMaxOutputTokens.
        AppMessageBox(m_hWnd,
                      FieldRangeMessage(LoadUiString(IDS_PATTERN_TOO_LONG), std::string(),
                                        kMaxOutputTokens, 0),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_output.SetMaxOccure(limit);
    m_output.SetPrologue(ItemText(IDC_OTP_PROLOGUE));
    m_output.SetEpilogue(ItemText(IDC_OTP_EPILOGUE));
    return true;
}

// When Store refuses a field, the dialog stays open with the message already shown; only a
// complete Store ends it with IDOK.
LRESULT COutputTemplateDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (!Store())
        return 0;
    EndDialog(IDOK);
    return 0;
}

LRESULT COutputTemplateDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}

// The preview renders the template as stored, so Store runs first. If it refuses a field, no
// preview is made and the result pane keeps its earlier text.
LRESULT COutputTemplateDialog::OnOutput(WORD, WORD, HWND, bool&) {
    if (!Store())
        return 0;
    std::string html;
    RenderWebOutput(m_output, m_column.MakeOutputSource(), html, true, false, false);
    // The rendered HTML is shown as plain lines through the same "\r\n" conversion.
    SetItemText(IDC_OTP_RESULT, ReportList::ToEditLines(html));
    return 0;
}

LRESULT COutputTemplateDialog::OnHelp(WORD, WORD, HWND, bool&) {
    OpenHelpTopic("::/edit_output_pattern.htm", m_hWnd);
    return 0;
}

// Runs on a double-click in the field list and inserts the selected name.
LRESULT COutputTemplateDialog::OnVariable(WORD, WORD, HWND, bool&) {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_OTP_VARIABLES, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return 0;
    const LRESULT length = ::SendDlgItemMessageA(m_hWnd, IDC_OTP_VARIABLES, LB_GETTEXTLEN,
                                                 static_cast<WPARAM>(index), 0);
    // LB_GETTEXT writes the text plus a terminating zero, so a length of 255 still fits the 256
    // bytes. A length of 256 or more, or an error, makes the handler do nothing. EM_REPLACESEL
    // with TRUE replaces the pattern's selection, or inserts at the caret, as an undoable edit.
    char text[256] = {};
    if (length < 0 || length >= static_cast<LRESULT>(sizeof text))
        return 0;
    ::SendDlgItemMessageA(m_hWnd, IDC_OTP_VARIABLES, LB_GETTEXT, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(text));
    ::SendDlgItemMessageA(m_hWnd, IDC_OTP_PATTERN, EM_REPLACESEL, TRUE,
                          reinterpret_cast<LPARAM>(text));
    return 0;
}
