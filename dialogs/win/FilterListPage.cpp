/*
 * Shows a column's filter rules in a list box and edits them through CRules, which hides whether
 * they are RSS or web rules. CRuleCopy carries out each operation by reading the whole rule
 * vector, changing that copy and writing all of it back through the two functions it was given.
 * After every change the page rebuilds the list from Lines(), and m_count keeps the list's length
 * for range checks.
 */
#include "dialogs/win/FilterListPage.h"

#include "columns/WebColumn.h"
#include "dialogs/win/FilterRuleDialog.h"
#include "resources/StringIds.h"

#include <functional>
#include <utility>

namespace {

// The rules as a copy read from where the sheet keeps them and written back after each edit.
template <class Rule> class CRuleCopy : public CFilterListPage::CRules {
public:
    CRuleCopy(std::function<std::vector<Rule>()> read, std::function<void(std::vector<Rule>)> write)
        : m_read(std::move(read)), m_write(std::move(write)) {}

    std::vector<std::string> Lines() const override {
        std::vector<std::string> lines;
        for (const Rule& rule : m_read())
            lines.push_back(rule.ToString());
        return lines;
    }
    // A default rule is edited in the dialog; cancelling writes nothing back.
    bool Add(HWND owner) override {
        Rule rule;
        CFilterRuleDialog dialog(rule);
        if (dialog.DoModal(owner) != IDOK)
            return false;
        std::vector<Rule> rules = m_read();
        rules.push_back(std::move(rule));
        m_write(std::move(rules));
        return true;
    }
    // `index` must be within the rules; the page's Selection checks it against the list's count.
    bool Edit(HWND owner, std::size_t index) override {
        std::vector<Rule> rules = m_read();
        CFilterRuleDialog dialog(rules[index]);
        if (dialog.DoModal(owner) != IDOK)
            return false;
        m_write(std::move(rules));
        return true;
    }
    void Remove(std::size_t index) override {
        std::vector<Rule> rules = m_read();
        rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(index));
        m_write(std::move(rules));
    }
    void Swap(std::size_t a, std::size_t b) override {
        std::vector<Rule> rules = m_read();
        std::swap(rules[a], rules[b]);
        m_write(std::move(rules));
    }

private:
    std::function<std::vector<Rule>()> m_read;
    std::function<void(std::vector<Rule>)> m_write;
};

} // namespace

// The functions hold `values` by reference, so `values` must outlive the page; each write also
// sets filtersModified.
CFilterListPage::CFilterListPage(CFeedColumnValues& values, bool webColumnHelp)
    : CSheetPage(IDD_FEED_FILTERS, IDS_PAGE_FILTERS,
                 webColumnHelp ? "::/Using Glimmerpost/Web Columns/filters.htm"
                               : "::/Using Glimmerpost/RSS and Atom Columns/filters.htm"),
      m_rules(
          std::make_unique<CRuleCopy<CRssFilterRule>>([&values] { return values.filters; },
                                                      [&values](std::vector<CRssFilterRule> rules) {
                                                          values.filters = std::move(rules);
                                                          values.filtersModified = true;
                                                      })) {}

// Reads and writes go through the column's GetFilters and SetFilters, so `column` must outlive the
// page.
CFilterListPage::CFilterListPage(CWebColumn& column)
    : CSheetPage(IDD_FEED_FILTERS, IDS_PAGE_FILTERS,
                 "::/Using Glimmerpost/Web Columns/filters.htm"),
      m_rules(std::make_unique<CRuleCopy<CFilterRule>>(
          [&column] { return column.GetFilters(); },
          [&column](std::vector<CFilterRule> rules) { column.SetFilters(std::move(rules)); })) {}

CFilterListPage::~CFilterListPage() = default;

LRESULT CFilterListPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    Rebuild();
    return TRUE;
}

// Returns -1 when nothing is selected and for any index at or past m_count.
int CFilterListPage::Selection() const {
    const LRESULT index = ::SendDlgItemMessageA(m_hWnd, IDC_FILTERS_LIST, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR || index < 0 || static_cast<std::size_t>(index) >= m_count)
        return -1;
    return static_cast<int>(index);
}

// Resetting the list also clears its selection; m_count is set from the same lines that fill the
// box.
void CFilterListPage::Rebuild() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILTERS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::string> lines = m_rules->Lines();
    for (const std::string& line : lines)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    m_count = lines.size();
}

LRESULT CFilterListPage::OnAdd(WORD, WORD, HWND, bool&) {
    if (m_rules->Add(m_hWnd))
        Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnRemove(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    m_rules->Remove(static_cast<std::size_t>(index));
    Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnEdit(WORD, WORD, HWND, bool&) {
    const int index = Selection();
    // Nothing is rebuilt when there is no selection or when the user cancels the rule dialog.
    if (index < 0 || !m_rules->Edit(m_hWnd, static_cast<std::size_t>(index)))
        return 0;
    Rebuild();
    return 0;
}

LRESULT CFilterListPage::OnMove(WORD, WORD id, HWND, bool&) {
    const int index = Selection();
    if (index < 0)
        return 0;
    // Up swaps with the rule before and Down with the one after. With 3 rules and index 2
    // selected, Down gives other 3, which the check below drops; Up on index 0 gives -1 and is
    // dropped the same way.
    const int other = id == IDC_FILTERS_UP ? index - 1 : index + 1;
    if (other < 0 || static_cast<std::size_t>(other) >= m_count)
        return 0;
    m_rules->Swap(static_cast<std::size_t>(index), static_cast<std::size_t>(other));
    Rebuild();
    return 0;
}
