#include "dialogs/win/FilterListPage.h"

#include "dialogs/win/FilterRuleDialog.h"
#include "resources/StringIds.h"

#include <utility>

CFilterListPage::CFilterListPage(CFeedColumnValues& values, bool webColumnHelp)
    : CSheetPage(IDD_FEED_FILTERS, IDS_PAGE_FILTERS,
                 webColumnHelp ? "::/Using Glimmerpost/Web Columns/filters.htm"
                               : "::/Using Glimmerpost/RSS and Atom Columns/filters.htm"),
      m_values(values) {}

LRESULT CFilterListPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    Rebuild();
    return TRUE;
}

int CFilterListPage::Selection() const {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_FILTERS_LIST, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR || index < 0 || static_cast<size_t>(index) >= m_values.filters.size())
        return -1;
    return static_cast<int>(index);
}

void CFilterListPage::Rebuild(int select) {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILTERS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const CRssFilterRule& rule : m_values.filters)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rule.ToString().c_str()));
    if (select >= 0)
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

LRESULT CFilterListPage::OnAdd(WORD, WORD, HWND, bool&) {
    CRssFilterRule rule;
    CFilterRuleDialog dialog(rule);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    m_values.filters.push_back(std::move(rule));
    m_values.filtersModified = true;
    Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnRemove(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    m_values.filters.erase(m_values.filters.begin() + index);
    m_values.filtersModified = true;
    Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnEdit(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    CFilterRuleDialog dialog(m_values.filters[static_cast<size_t>(index)]);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    m_values.filtersModified = true;
    Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnMove(WORD, WORD id, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    const int other = id == IDC_FILTERS_UP ? index - 1 : index + 1;
    if (other < 0 || static_cast<size_t>(other) >= m_values.filters.size())
        return 0;
    std::swap(m_values.filters[static_cast<size_t>(index)],
              m_values.filters[static_cast<size_t>(other)]);
    m_values.filtersModified = true;
    Rebuild();
    return 0;
}
