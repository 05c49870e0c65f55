/*
 * Edits the web column's list of search templates shown on this page. Add and Edit run
 * CSearchTemplateEditor over a new template or a clone, with the column's cached page, and write
 * back only after OK. Delete removes the selected row. Search matches clones of every template and
 * copies them back only when the match completes. Each change goes through Changed, which clears
 * the result text, refills the list and calls the owner's callback.
 */
#include "dialogs/win/SearchTemplatesPage.h"

#include "dialogs/win/RichEditLibrary.h"

#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebResult.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/WebPageMappings.h"
#include "dialogs/win/ReportList.h"
#include "dialogs/win/SearchTemplateEditor.h"
#include "dialogs/win/TemplateMatchProgress.h"
#include "dialogs/WebColumnEdits.h"
#include "resources/StringIds.h"

#include <memory>
#include <string>
#include <vector>

CSearchTemplatesPage::CSearchTemplatesPage(CWebColumn& column)
    : CSheetPage(IDD_WEB_SEARCH_TEMPLATES, IDS_PAGE_SEARCH_TEMPLATES,
                 "::/Using Glimmerpost/Web Columns/search.htm"),
      m_column(column) {
    // Done in the constructor, before the page's dialog is created from its resource.
    EnsureRichEditLibrary();
}

LRESULT CSearchTemplatesPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // Five columns, in the order Refill fills each row.
    ReportList::Setup(::GetDlgItem(m_hWnd, IDC_SEARCH_LIST),
                      {{LoadUiString(IDS_WEB_COLUMN_NAME), 80},
                       {LoadUiString(IDS_WEB_COLUMN_PATTERN), 200},
                       {LoadUiString(IDS_WEB_COLUMN_PROLOGUE), 80},
                       {LoadUiString(IDS_WEB_COLUMN_EPILOGUE), 80},
                       {LoadUiString(IDS_WEB_COLUMN_LIMIT), 80}});
    Refill();
    return TRUE;
}

void CSearchTemplatesPage::Refill() {
    std::vector<std::vector<std::string>> rows;
    for (const auto& search : m_column.GetSearchTemplates())
        rows.push_back({search->GetName(), search->GetPattern(), search->GetPrologue(),
                        search->GetEpilogue(), FormatListLimit(search->GetMaxOccure())});
    ReportList::SetRows(::GetDlgItem(m_hWnd, IDC_SEARCH_LIST), rows);
}

void CSearchTemplatesPage::Changed() {
    SetItemText(IDC_SEARCH_RESULT, std::string());
    Refill();
    if (m_onChanged)
        m_onChanged();
}

std::string CSearchTemplatesPage::CachedPage() const {
    // Read from the column on each call, so every editor or search gets the page as the column
    // holds it then.
    return ReadColumnPage(m_column);
}

LRESULT CSearchTemplatesPage::OnAdd(WORD, WORD, HWND, bool&) {
    auto search = std::make_unique<CSearchTemplate>();
    CSearchTemplateEditor editor(*search, CachedPage(), m_column.GetUrl(),
                                 m_column.GetTemplateVersion(), &m_column,
                                 CSearchTemplateEditor::PageView::Both);
    // A template still left with an empty pattern is not added, even after OK.
    if (!editor.Run(m_hWnd) || search->GetPattern().empty())
        return 0;
    m_column.AddSearchTemplate(std::move(search));
    Changed();
    return 0;
}

LRESULT CSearchTemplatesPage::OnEdit(WORD, WORD, HWND, bool&) {
    const int index = ReportList::Selection(::GetDlgItem(m_hWnd, IDC_SEARCH_LIST));
    const auto& templates = m_column.GetSearchTemplates();
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size())
        return 0;
    CSearchTemplate& search = *templates[static_cast<std::size_t>(index)];
    // The editor works on a clone, and CopyFrom writes it back only after OK, so Cancel leaves the
    // row as it was.
    auto copy = search.Clone();
    CSearchTemplateEditor editor(*copy, CachedPage(), m_column.GetUrl(),
                                 m_column.GetTemplateVersion(), &m_column,
                                 CSearchTemplateEditor::PageView::Both);
    if (!editor.Run(m_hWnd))
        return 0;
    search.CopyFrom(*copy);
    Changed();
    return 0;
}

LRESULT CSearchTemplatesPage::OnDoubleClick(int, LPNMHDR, bool& handled) {
    // A double-click edits the selected row just like the Edit button.
    return OnEdit(0, 0, nullptr, handled);
}

LRESULT CSearchTemplatesPage::OnDelete(WORD, WORD, HWND, bool&) {
    const int index = ReportList::Selection(::GetDlgItem(m_hWnd, IDC_SEARCH_LIST));
    // The index is checked against the current list, so a stale or missing selection removes
    // nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= m_column.GetSearchTemplates().size())
        return 0;
    m_column.RemoveSearchTemplate(static_cast<std::size_t>(index));
    Changed();
    return 0;
}

LRESULT CSearchTemplatesPage::OnSearch(WORD, WORD, HWND, bool&) {
    // The worker matches copies; the sheet's templates take their records only when every
    // one ran to its end (the Output Templates page shows what they hold).
    const auto& templates = m_column.GetSearchTemplates();
    std::vector<std::shared_ptr<CSearchTemplate>> copies;
    for (const auto& search : templates)
        copies.push_back(search->Clone());
    if (!MatchTemplatesWithProgress(m_hWnd, LoadUiString(IDS_SHEET_FEED_PROPERTIES), copies,
                                    std::make_shared<const std::string>(CachedPage()),
                                    m_column.GetArchiveRule(),
                                    m_column.IsLocalFile() ? std::string() : m_column.GetUrl()))
        return 0;
    // The sheet takes no input while the progress is up, so the list is the one copied.
    if (copies.size() != templates.size())
        return 0;
    std::string text;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const CSearchTemplate& found = *copies[i];
        // Each template takes its clone's state, results included.
        templates[i]->CopyFrom(found);
        text += found.GetName() + "\r\n";
        for (const auto& result : found.GetResults()) {
            std::string line;
            for (const std::string& value : result->ValueTexts())
                line += (line.empty() ? "" : " | ") + value;
            text += line + "\r\n";
        }
    }
    SetItemText(IDC_SEARCH_RESULT, ReportList::ToEditLines(text));
    return 0;
}
