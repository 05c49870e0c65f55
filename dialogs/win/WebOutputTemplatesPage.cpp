/*
 * Shows the web column's output templates in a four-column report list and edits them through
 * COutputTemplateDialog. Refill rebuilds every row from the column. Each handler that changes the
 * templates clears the result message and calls Refill, so neither the list nor the message shows
 * the old templates. Result renders every template against one output source built from the column
 * and shows the markup in the message field. Refill is public because the sheet calls it whenever
 * the search templates change, which can happen before this page has a window.
 */
#include "dialogs/win/WebOutputTemplatesPage.h"

#include "dialogs/win/RichEditLibrary.h"

#include "columns/OutputTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebOutput.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/WebPageMappings.h"
#include "dialogs/win/OutputTemplateDialog.h"
#include "dialogs/win/ReportList.h"
#include "resources/StringIds.h"

CWebOutputTemplatesPage::CWebOutputTemplatesPage(CWebColumn& column)
    : CSheetPage(IDD_WEB_OUTPUT_TEMPLATES, IDS_PAGE_OUTPUT_TEMPLATES,
                 "::/Using Glimmerpost/Web Columns/output.htm"),
      m_column(column) {
    // The library is loaded here, before the page's window and its controls are created.
    EnsureRichEditLibrary();
}

LRESULT CWebOutputTemplatesPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    ReportList::Setup(::GetDlgItem(m_hWnd, IDC_OUTPUTS_LIST),
                      {{LoadUiString(IDS_WEB_COLUMN_PATTERN), 200},
                       {LoadUiString(IDS_WEB_COLUMN_PROLOGUE), 80},
                       {LoadUiString(IDS_WEB_COLUMN_EPILOGUE), 80},
                       {LoadUiString(IDS_WEB_COLUMN_LIMIT), 80}});
    Refill();
    return TRUE;
}

void CWebOutputTemplatesPage::OnSetActive() {
    Refill();
}

void CWebOutputTemplatesPage::Refill() {
    // The search page can trigger Refill before this page was ever shown. With no window there is
    // no list yet, and OnInitDialog fills it later.
    if (!m_hWnd)
        return;
    std::vector<std::vector<std::string>> rows;
    for (const auto& output : m_column.GetOutputTemplates())
        rows.push_back({output->GetPattern(), output->GetPrologue(), output->GetEpilogue(),
                        FormatListLimit(output->GetMaxOccure())});
    ReportList::SetRows(::GetDlgItem(m_hWnd, IDC_OUTPUTS_LIST), rows);
}

LRESULT CWebOutputTemplatesPage::OnAdd(WORD, WORD, HWND, bool&) {
    auto output = std::make_unique<COutputTemplate>();
    // A new template starts from the column's fields, one box each.
    std::string pattern;
    // For fields a and b, the pattern is DefaultOutputPattern(a) followed by
    // DefaultOutputPattern(b).
    for (const std::string& field : m_column.ListOutputFields())
        pattern += CWebColumn::DefaultOutputPattern(field);
    output->SetPattern(pattern);
    COutputTemplateDialog dialog(*output, m_column);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    // The column takes ownership only after OK. On cancel the unique_ptr drops the new template.
    m_column.AddOutputTemplate(std::move(output));
    SetItemText(IDC_OUTPUTS_MESSAGE, std::string());
    Refill();
    return 0;
}

LRESULT CWebOutputTemplatesPage::OnEdit(WORD, WORD, HWND, bool&) {
    const int index = ReportList::Selection(::GetDlgItem(m_hWnd, IDC_OUTPUTS_LIST));
    const auto& outputs = m_column.GetOutputTemplates();
    if (index < 0 || static_cast<std::size_t>(index) >= outputs.size())
        return 0;
    COutputTemplate& output = *outputs[static_cast<std::size_t>(index)];
    // The dialog edits a clone, and CopyFrom copies it back only after OK. Cancel therefore leaves
    // the stored template exactly as it was.
    auto copy = output.Clone();
    COutputTemplateDialog dialog(*copy, m_column);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    output.CopyFrom(*copy);
    SetItemText(IDC_OUTPUTS_MESSAGE, std::string());
    Refill();
    return 0;
}

LRESULT CWebOutputTemplatesPage::OnDoubleClick(int, LPNMHDR, bool& handled) {
    // A double-click takes the Edit button's path, and the selected row decides which template is
    // edited.
    return OnEdit(0, 0, nullptr, handled);
}

LRESULT CWebOutputTemplatesPage::OnDelete(WORD, WORD, HWND, bool&) {
    const int index = ReportList::Selection(::GetDlgItem(m_hWnd, IDC_OUTPUTS_LIST));
    if (index < 0 || static_cast<std::size_t>(index) >= m_column.GetOutputTemplates().size())
        return 0;
    m_column.RemoveOutputTemplate(static_cast<std::size_t>(index));
    SetItemText(IDC_OUTPUTS_MESSAGE, std::string());
    Refill();
    return 0;
}

LRESULT CWebOutputTemplatesPage::OnResult(WORD, WORD, HWND, bool&) {
    const CWebOutputSource source = m_column.MakeOutputSource();
    std::string html;
    for (const auto& output : m_column.GetOutputTemplates())
        RenderWebOutput(*output, source, html, true, false, false);
    SetItemText(IDC_OUTPUTS_MESSAGE, ReportList::ToEditLines(html));
    return 0;
}
