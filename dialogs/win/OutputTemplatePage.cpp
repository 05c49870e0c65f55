/*
 * One page of the RSS column's sheet, holding the output template as text in the shared
 * CFeedColumnValues. OnSetActive copies the values into the fields, and OnKillActive copies them
 * back without checking them. CheckMoreValues is where the limit range and the pattern are
 * validated. The variables list is filled once from a fixed table.
 */
#include "dialogs/win/OutputTemplatePage.h"

#include "columns/OutputFields.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/PageMappings.h"
#include "resources/StringIds.h"

namespace {
// The placeholders offered for the pattern, added to the list in this order.
const char* const kVariables[] = {
    "{item.title}",   "{item.link}",       "{item.description}", "{item.author}",  "{item.subject}",
    "{item.comment}", "{item.guid}",       "{item.date}",        "{item.content}", "{rss.title}",
    "{rss.link}",     "{rss.description}", "{rss.image}"};
}

COutputTemplatePage::COutputTemplatePage(CFeedColumnValues& values)
    : CSheetPage(IDD_FEED_OUTPUT, IDS_PAGE_OUTPUT_TEMPLATES,
                 "::/Using Glimmerpost/RSS and Atom Columns/output.htm"),
      m_values(values) {}

LRESULT COutputTemplatePage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    for (const char* variable : kVariables)
        ::SendDlgItemMessageA(m_hWnd, IDC_OUTPUT_VARIABLES, LB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(variable));
    return TRUE;
}

void COutputTemplatePage::OnSetActive() {
    SetItemText(IDC_OUTPUT_PROLOGUE, m_values.prologue);
    SetItemText(IDC_OUTPUT_PATTERN, m_values.pattern);
    SetItemText(IDC_OUTPUT_EPILOGUE, m_values.epilogue);
    SetItemText(IDC_OUTPUT_LIMIT, FormatLimit(m_values.limit));
}

bool COutputTemplatePage::OnKillActive() {
    m_values.prologue = ItemText(IDC_OUTPUT_PROLOGUE);
    m_values.pattern = ItemText(IDC_OUTPUT_PATTERN);
    m_values.epilogue = ItemText(IDC_OUTPUT_EPILOGUE);
    // The limit is stored as LeadingInt parses it; its range is checked only in CheckMoreValues.
    m_values.limit = LeadingInt(ItemText(IDC_OUTPUT_LIMIT));
    return true;
}

// Checks the fields' current text, not m_values. The limit is checked first, so when both fields
// are bad only the limit's message is given. A refused field's result comes from RefuseField,
// which receives report unchanged.
bool COutputTemplatePage::CheckMoreValues(bool report) {
    int limit = 0;
    if (!ReadItemLimit(ItemText(IDC_OUTPUT_LIMIT), limit))
        return RefuseField(IDC_OUTPUT_LIMIT,
                           FieldRangeMessage(LoadUiString(IDS_FIELD_LIMIT),
                                             FieldName(IDC_OUTPUT_LIMIT), 0, kMaxItemLimit),
                           report);
    // The compiled tokens only prove that the pattern compiles, and are discarded.
    COutputTokenList tokens;
    if (!CompileTemplate(ItemText(IDC_OUTPUT_PATTERN), tokens))
        return RefuseField(IDC_OUTPUT_PATTERN,
                           FieldRangeMessage(LoadUiString(IDS_PATTERN_TOO_LONG), std::string(),
                                             kMaxOutputTokens, 0),
                           report);
    return true;
}

LRESULT COutputTemplatePage::OnVariable(WORD, WORD, HWND, bool&) {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_OUTPUT_VARIABLES, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return 0;
    // The same bound as in the template dialog applies: up to 255 characters plus the terminating
    // zero.
    char text[256] = {};
    const LRESULT length =
        ::SendDlgItemMessageA(m_hWnd, IDC_OUTPUT_VARIABLES, LB_GETTEXTLEN, index, 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof text))
        return 0;
    ::SendDlgItemMessageA(m_hWnd, IDC_OUTPUT_VARIABLES, LB_GETTEXT, index,
                          reinterpret_cast<LPARAM>(text));
    ::SendDlgItemMessageA(m_hWnd, IDC_OUTPUT_PATTERN, EM_REPLACESEL, TRUE,
                          reinterpret_cast<LPARAM>(text));
    return 0;
}
