/*
 * Keeps a list box in step with the web column's filter rules. Each change copies the rule vector
 * out of the column, alters the copy and stores it back with SetFilters. Rebuild then empties and
 * refills the list, so row i always shows rule i. Selection maps the current row to a rule index,
 * or -1, and every handler stops early on -1.
 */
#include "dialogs/win/WebFilterListPage.h"

#include "columns/WebColumn.h"
#include "dialogs/win/FilterRuleDialog.h"
#include "resources/StringIds.h"

#include <utility>

CWebFilterListPage::CWebFilterListPage(CWebColumn& column)
    : CSheetPage(IDD_FEED_FILTERS, IDS_PAGE_FILTERS,
                 "::/Using Glimmerpost/Web Columns/filters.htm"),
      m_column(column) {}

LRESULT CWebFilterListPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    Rebuild();
    return TRUE;
}

int CWebFilterListPage::Selection() const {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_FILTERS_LIST, LB_GETCURSEL, 0, 0);
    // Both LB_ERR and a row at or past the rule count give -1. This keeps a stale list from
    // indexing outside the vector.
    if (index == LB_ERR || index < 0 ||
        static_cast<std::size_t>(index) >= m_column.GetFilters().size())
        return -1;
    return static_cast<int>(index);
}

void CWebFilterListPage::Rebuild() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILTERS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const CFilterRule& rule : m_column.GetFilters())
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rule.ToString().c_str()));
}

LRESULT CWebFilterListPage::OnAdd(WORD, WORD, HWND, bool&) {
    CFilterRule rule;
    CFilterRuleDialog dialog(rule);
    // On cancel the column is untouched. The rule is appended only after OK.
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    std::vector<CFilterRule> rules = m_column.GetFilters();
    rules.push_back(std::move(rule));
    m_column.SetFilters(std::move(rules));
    Rebuild();
    return 0;
}

LRESULT CWebFilterListPage::OnRemove(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    std::vector<CFilterRule> rules = m_column.GetFilters();
    // With rules A, B, C and row 1 selected, the column keeps A, C.
    rules.erase(rules.begin() + index);
    m_column.SetFilters(std::move(rules));
    Rebuild();
    return 0;
}

LRESULT CWebFilterListPage::OnEdit(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    std::vector<CFilterRule> rules = m_column.GetFilters();
    // The dialog edits the rule inside the local copy. On cancel that copy is dropped, so the
    // column keeps the old rule.
    CFilterRuleDialog dialog(rules[static_cast<std::size_t>(index)]);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    m_column.SetFilters(std::move(rules));
    Rebuild();
    return 0;
}

LRESULT CWebFilterListPage::OnMove(WORD, WORD id, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    std::vector<CFilterRule> rules = m_column.GetFilters();
    // Up swaps with the previous rule and Down with the next one. Up at index 0 gives other = -1,
    // and Down on the last row gives other = size. In both cases nothing moves.
    const int other = id == IDC_FILTERS_UP ? index - 1 : index + 1;
    if (other < 0 || static_cast<std::size_t>(other) >= rules.size())
        return 0;
    std::swap(rules[static_cast<std::size_t>(index)], rules[static_cast<std::size_t>(other)]);
    m_column.SetFilters(std::move(rules));
    // LB_RESETCONTENT inside Rebuild clears the list's selection, so a further move needs a new
    // selection.
    Rebuild();
    return 0;
}
