/*
 * Edits one filter rule. The three combo boxes are filled from the rule's current condition, field
 * and action. OK writes the pattern, the options and the chosen list entries back into the rule
 * before closing; Cancel closes without touching it.
 */
#include "dialogs/win/FilterRuleDialog.h"

#include "controls/win/LanguageTable.h"
#include "dialogs/DialogRules.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

#include <vector>

namespace {
// Replaces the combo box's entries with `texts` in order and selects `selection`; a selection of
// -1 leaves nothing selected.
void Fill(HWND dialog, int id, const std::vector<std::string>& texts, int selection) {
    HWND list = ::GetDlgItem(dialog, id);
    ::SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& text : texts)
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}
} // namespace

CFilterRuleDialog::CFilterRuleDialog(CFilterRuleBase& rule)
    : CSimpleDialog(IDD_FILTER_RULE), m_rule(rule) {}

int CFilterRuleDialog::ListSelection(int id) const {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
    // Returns -1 when the combo box has nothing selected.
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

LRESULT CFilterRuleDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(false);
    Fill(m_hWnd, IDC_FILTER_CONDITION,
         {LoadUiString(IDS_CONDITION_CONTAINS), LoadUiString(IDS_CONDITION_NOT_CONTAINS)},
         FilterConditionPosition(m_rule.GetCondition()));
    std::vector<std::string> fields;
    // The field list is the one the rule itself supplies.
    m_rule.GetFieldNames(fields);
    Fill(m_hWnd, IDC_FILTER_FIELD, fields, FilterFieldPosition(m_rule.GetFields()));
    Fill(m_hWnd, IDC_FILTER_ACTION,
         {LoadUiString(IDS_ACTION_ACCEPT), LoadUiString(IDS_ACTION_REJECT),
          LoadUiString(IDS_ACTION_MARK_READ)},
         FilterActionPosition(m_rule.GetAction()));
    SetItemText(IDC_FILTER_TEXT, m_rule.GetPattern());
    CheckItem(IDC_FILTER_WHOLE_WORD, m_rule.GetWholeWord());
    CheckItem(IDC_FILTER_MATCH_CASE, m_rule.GetMatchCase());
    CheckItem(IDC_FILTER_SKIP_HTML, m_rule.GetSkipHtmlTags());
    return TRUE;
}

LRESULT CFilterRuleDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_rule.SetPattern(ItemText(IDC_FILTER_TEXT));
    // The fourth option has no control in this dialog and is passed back unchanged.
    m_rule.SetOptions(IsItemChecked(IDC_FILTER_MATCH_CASE), IsItemChecked(IDC_FILTER_WHOLE_WORD),
                      IsItemChecked(IDC_FILTER_SKIP_HTML), m_rule.GetSkipLineBreaks());
    // Each part is set only when its mapping gives 0 or more; otherwise the rule keeps the value
    // it had.
    const int field = FilterFieldCode(ListSelection(IDC_FILTER_FIELD));
    if (field >= 0)
        m_rule.SetFields(field);
    const int condition = FilterConditionOf(ListSelection(IDC_FILTER_CONDITION));
    if (condition >= 0)
        m_rule.SetCondition(condition);
    const int action = FilterActionOf(ListSelection(IDC_FILTER_ACTION));
    if (action >= 0)
        m_rule.SetAction(action);
    EndDialog(IDOK);
    return 0;
}

LRESULT CFilterRuleDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
