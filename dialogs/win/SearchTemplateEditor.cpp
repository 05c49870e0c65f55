/*
 * Implements the search-template editor: a property sheet whose pages share one
 * CSearchTemplateEditor holding the template, the page text, its URL and the template version. The
 * properties page fills its controls from the template, and Store validates the limit and pattern
 * before writing anything back; only a successful OnApply sets the flag that Run returns. The page
 * view shows the same page text, either raw in the editing component or with "\r\n" line ends in a
 * plain edit. Build sends a pattern through TakePattern into the properties page's edit, and Step
 * reads that edit back through PatternText. ReloadPage replaces the shared page and tells each
 * view to show it again.
 */
#include "dialogs/win/SearchTemplateEditor.h"

#include "columns/SearchTemplate.h"
#include "columns/TemplateToken.h"
#include "columns/WebResult.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/EditLineBreaks.h"
#include "dialogs/FieldValues.h"
#include "dialogs/PageCharset.h"
#include "dialogs/PageMappings.h"
#include "dialogs/PatternBuilder.h"
#include "dialogs/WebPageMappings.h"
#include "dialogs/WebColumnEdits.h"
#include "dialogs/win/DownloadingFeedDialog.h"
#include "dialogs/win/FieldRefusal.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/PatternDepthField.h"
#include "dialogs/win/ReportList.h"
#include "dialogs/win/SourceFindDialog.h"
#include "dialogs/win/TemplateMatchProgress.h"
#include "dialogs/win/WebPageView.h"
#include "resources/StringIds.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Help topics handed to OpenHelpTopic by each page's Help.
const char kPropertiesTopic[] = "::/edit_search_pattern.htm#search_prop";
const char kSourceTopic[] = "::/edit_search_pattern.htm#search_source";
// First value of the depth edit; the spin limits it to kMinPatternDepth..kMaxPatternDepth.
constexpr int kStartDepth = 2;

// The source offset of a place in the shown text (which has "\r" before each lone "\n").
std::size_t SourceOffset(const std::string& source, std::size_t shown) {
    std::size_t s = 0;
    std::size_t d = 0;
    // s walks the source and d the matching place in the shown text, where a lone "\n" costs two
    // characters. Example: the source "a\nb" is shown as "a\r\nb". Shown offset 3 (the "b") goes
    // s=1,d=1; the "\n" then bumps d to 2, and stepping gives s=2,d=3, so 2 is returned: the
    // source's "b".
    while (s < source.size() && d < shown) {
        if (source[s] == '\n' && (s == 0 || source[s - 1] != '\r'))
            ++d; // the inserted "\r"
        // A shown place on the inserted "\r" stops on the source's "\n". With "a\r\nb", shown
        // offset 2 returns 1.
        if (d >= shown)
            break;
        ++s;
        ++d;
    }
    // A shown offset past the whole text gives source.size().
    return s;
}
} // namespace

// --- Search Template Properties -------------------------------------------------------------

CSearchTemplatePropertiesPage::CSearchTemplatePropertiesPage(CSearchTemplateEditor& editor)
    : CPropertyPageImpl(IDD_SEARCH_TEMPLATE_PROPERTIES), m_editor(editor) {
    SetHelp(true);
}

// Reads a control's whole text. The buffer has one extra byte for the terminator GetWindowTextA
// writes, then shrinks to the count it returned, so a missing control or an empty edit gives an
// empty string.
std::string CSearchTemplatePropertiesPage::Text(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    const int length = ::GetWindowTextLengthA(item);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(item, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

bool CSearchTemplatePropertiesPage::Checked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

// Fills the controls from the editor's template. The pattern goes through SetPatternText so its
// line ends suit the edit. The output list gets full-row selection and grid lines for Search's
// results, and returning TRUE lets the dialog manager place the first focus.
LRESULT CSearchTemplatePropertiesPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    const CSearchTemplate& search = m_editor.Template();
    ::SetDlgItemTextA(m_hWnd, IDC_STP_NAME, search.GetName().c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_STP_LIMIT, FormatLimit(search.GetMaxOccure()).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_STP_PROLOGUE, search.GetPrologue().c_str());
    SetPatternText(search.GetPattern());
    ::SetDlgItemTextA(m_hWnd, IDC_STP_EPILOGUE, search.GetEpilogue().c_str());
    ::CheckDlgButton(m_hWnd, IDC_STP_CASE, search.GetMatchCase() ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_STP_LINE_BREAK,
                     search.GetLineBreaks() ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_STP_CLEANUP, search.GetClean() ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_STP_IMAGES, search.GetImages() ? BST_CHECKED : BST_UNCHECKED);
    ::SendDlgItemMessageA(m_hWnd, IDC_STP_OUTPUT, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                          LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return TRUE;
}

void CSearchTemplatePropertiesPage::SetPatternText(const std::string& pattern) {
    ::SetDlgItemTextA(m_hWnd, IDC_STP_PATTERN, ReportList::ToEditLines(pattern).c_str());
}

// Checks everything before writing, so a refusal leaves `search` untouched. The limit must read,
// and a nonempty pattern must parse and validate under the editor's version. An empty pattern is
// stored with no checks.
bool CSearchTemplatePropertiesPage::Store(CSearchTemplate& search) const {
    int limit = 0;
    if (!ReadItemLimit(Text(IDC_STP_LIMIT), limit)) {
        // Shows the limit field's refusal with the range 0..kMaxItemLimit.
        RefuseDialogField(m_hWnd, IDC_STP_LIMIT, LoadUiString(IDS_FIELD_LIMIT), 0, kMaxItemLimit);
        return false;
    }
    CTemplateTokenList tokens;
    int error = 0;
    // The edit's text goes through RestoreLineBreaks with the template's current pattern before it
    // is parsed or stored.
    const std::string pattern = RestoreLineBreaks(Text(IDC_STP_PATTERN), search.GetPattern());
    if (!pattern.empty() && (!ParseSearchPattern(pattern, m_editor.Version(), tokens, error) ||
                             !ValidateSearchPattern(tokens, error))) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_ERROR_IN_PATTERN),
                      LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only after both checks passed.
    search.SetMaxOccure(limit);
    search.SetName(Text(IDC_STP_NAME));
    search.SetPattern(pattern, m_editor.Version());
    search.SetPrologue(Text(IDC_STP_PROLOGUE));
    search.SetEpilogue(Text(IDC_STP_EPILOGUE));
    search.SetOptions(Checked(IDC_STP_CASE), Checked(IDC_STP_LINE_BREAK), Checked(IDC_STP_CLEANUP),
                      Checked(IDC_STP_IMAGES));
    return true;
}

// m_applied, which Run reports, is set only once Store has written the controls into the template.
// A refused limit also returns false here.
bool CSearchTemplatePropertiesPage::OnApply() {
    // A pattern in error keeps the sheet open.
    if (!Store(m_editor.Template()))
        return false;
    m_applied = true;
    return true;
}

void CSearchTemplatePropertiesPage::OnHelp() {
    OpenHelpTopic(kPropertiesTopic, ::GetAncestor(m_hWnd, GA_ROOT));
}

LRESULT CSearchTemplatePropertiesPage::OnSearch(WORD, WORD, HWND, bool&) {
    // The template as the controls hold it, over the page, without touching the edited one.
    std::shared_ptr<CSearchTemplate> trial = m_editor.Template().Clone();
    // The clone starts with no results, so the list shows only what this run finds.
    trial->SetResults({});
    // Store runs the same checks as OK: a bad limit or pattern shows its message and searches
    // nothing.
    if (!Store(*trial))
        return 0;
    // A template made before the page was ever downloaded fetches it first (with the
    // editor's progress), or says why there is nothing to search.
    if (m_editor.Page().empty()) {
        if (!m_editor.Column()) {
            AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_NO_PAGE_TO_SEARCH),
                          LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        // ReloadPage shows its own message when the download fails.
        if (!m_editor.ReloadPage(m_hWnd))
            return 0;
    }
    // The list keeps what it showed when the match is cancelled.
    if (!MatchTemplatesWithProgress(m_hWnd, LoadUiString(IDS_WEB_EDIT_SEARCH_TEMPLATE), {trial},
                                    std::make_shared<const std::string>(m_editor.Page()),
                                    CArchiveRule(), m_editor.PageUrl()))
        return 0;
    HWND list = ::GetDlgItem(m_hWnd, IDC_STP_OUTPUT);
    // Deletes column 0 until the list refuses, because the field names, and so the columns, can
    // differ from one run to the next.
    while (::SendMessageA(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    std::vector<std::pair<std::string, int>> columns;
    // One column per field name of the trial template, each given width 100.
    for (const std::string& name : trial->ListFieldNames())
        columns.emplace_back(name, 100);
    ReportList::Setup(list, columns);
    std::vector<std::vector<std::string>> rows;
    // One row per result, built from its ValueTexts.
    for (const auto& result : trial->GetResults())
        rows.push_back(result->ValueTexts());
    ReportList::SetRows(list, rows);
    return 0;
}

// --- the page view ------------------------------------------------------------------------

CPageSourceView::CPageSourceView(CSearchTemplateEditor& editor)
    : CPropertyPageImpl(IDD_HTML_PAGE_VIEW), m_editor(editor) {
    SetHelp(true);
}

CPageSourceView::~CPageSourceView() = default;

LRESULT CPageSourceView::OnStep(WORD, WORD, HWND, bool&) {
    // The component steps through the page itself (its places are mapped to what it shows);
    // the edit through its own text, so that the places found are the edit's.
    HWND source = ::GetDlgItem(m_hWnd, IDC_VIEW_SOURCE);
    std::string shown;
    // Without the component, the edit's text (with its "\r\n" line ends) is read afresh on each
    // Step. The debugger's places then index the edit and fit EM_SETSEL as they are.
    if (!m_source.m_hWnd) {
        const int length = ::GetWindowTextLengthA(source);
        shown.resize(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
        shown.resize(static_cast<std::size_t>(::GetWindowTextA(source, &shown[0], length + 1)));
    }
    // Step takes the pattern as the properties page's edit holds it now, not the one stored in the
    // template.
    const CPatternDebugger::Result result = m_debugger.Step(
        m_source.m_hWnd ? m_editor.Page() : shown, m_editor.PatternText(), m_editor.Version());
    if (result == CPatternDebugger::Found) {
        ::SetDlgItemTextA(m_hWnd, IDC_VIEW_DEBUG, m_debugger.Piece().c_str());
        if (m_source.m_hWnd) {
            m_source.SetSelection(static_cast<long>(m_debugger.At()),
                                  static_cast<long>(m_debugger.End()));
            return 0;
        }
        ::SendMessageA(source, EM_SETSEL, static_cast<WPARAM>(m_debugger.At()),
                       static_cast<LPARAM>(m_debugger.End()));
        ::SendMessageA(source, EM_SCROLLCARET, 0, 0);
        return 0;
    }
    // Any result other than Found or NotFound is reported as an error in the pattern.
    AppMessageBox(m_hWnd,
                  LoadUiString(result == CPatternDebugger::NotFound ? IDS_WEB_TEXT_NOT_FOUND
                                                                    : IDS_WEB_ERROR_IN_PATTERN),
                  LoadUiString(IDS_ERROR_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// Puts the debugger back at its start, clears the debug text and moves the source's selection to
// offset 0.
LRESULT CPageSourceView::OnReset(WORD, WORD, HWND, bool&) {
    m_debugger.Reset();
    ::SetDlgItemTextA(m_hWnd, IDC_VIEW_DEBUG, "");
    ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_SOURCE, EM_SETSEL, 0, 0);
    return 0;
}

LRESULT CPageSourceView::OnFind(WORD, WORD, HWND, bool&) {
    // Made once, on the first Find, over the control with IDC_VIEW_SOURCE (the component when it
    // replaced the edit), and kept for later Finds.
    if (!m_find)
        m_find = std::make_unique<CSourceFindDialog>(::GetDlgItem(m_hWnd, IDC_VIEW_SOURCE));
    m_find->Show(::GetParent(m_hWnd));
    return 0;
}

LRESULT CPageSourceView::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // The editing component takes the place of the plain edit when it can be made.
    HWND edit = ::GetDlgItem(m_hWnd, IDC_VIEW_SOURCE);
    // The edit's screen rectangle is mapped into page coordinates, so the component takes exactly
    // its place.
    RECT place = {};
    ::GetWindowRect(edit, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    // On success the component takes the edit's ID, so every GetDlgItem(IDC_VIEW_SOURCE) finds it.
    // It is placed after Step in the z-order, which sets its place in the tab order.
    if (m_source.Create(m_hWnd, place, 0)) {
        ::DestroyWindow(edit);
        ::SetWindowLongPtrA(m_source.m_hWnd, GWLP_ID, IDC_VIEW_SOURCE);
        ::SetWindowPos(m_source.m_hWnd, ::GetDlgItem(m_hWnd, IDC_VIEW_STEP), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        ::SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    }
    ShowPage();
    ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_DEPTH_SPIN, UDM_SETRANGE32, kMinPatternDepth,
                          kMaxPatternDepth);
    ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_DEPTH_SPIN, UDM_SETBUDDY,
                          reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_VIEW_DEPTH)), 0);
    ::SetDlgItemInt(m_hWnd, IDC_VIEW_DEPTH, kStartDepth, FALSE);
    // Reloading needs the column the page belongs to.
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VIEW_RELOAD), m_editor.Column() != nullptr);
    return TRUE;
}

void CPageSourceView::ShowPage() {
    // The component gets the raw page with the charset ColumnPageCharset picks (the column may be
    // null). The edit gets the ToEditLines form, which is why OnBuild maps places back with
    // SourceOffset.
    if (m_source.m_hWnd) {
        m_source.SetPageText(m_editor.Page(),
                             ColumnPageCharset(m_editor.Column(), m_editor.Page()));
        return;
    }
    ::SetDlgItemTextA(m_hWnd, IDC_VIEW_SOURCE, ReportList::ToEditLines(m_editor.Page()).c_str());
}

LRESULT CPageSourceView::OnReload(WORD, WORD, HWND, bool&) {
    // ReloadPage shows its own failure and, on success, refreshes this view through ShowNewPage.
    m_editor.ReloadPage(m_hWnd);
    return 0;
}

void CPageSourceView::ShowNewPage() {
    // Before the page's dialog exists there is nothing to refresh: OnInitDialog shows the editor's
    // current page when the page is first opened.
    if (!m_hWnd)
        return;
    m_debugger.Reset();
    ::SetDlgItemTextA(m_hWnd, IDC_VIEW_DEBUG, "");
    ShowPage();
}

LRESULT CPageSourceView::OnDepthSpin(int, LPNMHDR header, bool&) {
    // StepPatternDepth moves the depth edit itself. Returning nonzero from UDN_DELTAPOS stops the
    // up-down control from changing its own position.
    StepPatternDepth(m_hWnd, reinterpret_cast<const NMUPDOWN*>(header)->iDelta);
    return 1; // the value is set here
}

LRESULT CPageSourceView::OnBuild(WORD, WORD, HWND, bool&) {
    int depth = 0;
    // Stops when TakePatternDepth gives no depth.
    if (!TakePatternDepth(m_hWnd, depth))
        return 0;
    // Places in the page: the component maps its own; the edit has "\r" before each "\n".
    long start = 0;
    long end = 0;
    if (m_source.m_hWnd) {
        m_source.GetSelection(start, end);
    } else {
        // EM_GETSEL gives offsets in the edit's text, and SourceOffset maps them back to the page.
        // In "a\r\nb" the selection 3..4 becomes 2..3.
        DWORD from = 0;
        DWORD to = 0;
        ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_SOURCE, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                              reinterpret_cast<LPARAM>(&to));
        start = static_cast<long>(SourceOffset(m_editor.Page(), from));
        end = static_cast<long>(SourceOffset(m_editor.Page(), to));
    }
    std::string pattern;
    // An empty selection builds nothing. Only the start goes to BuildSearchPattern; the end only
    // has to lie past it.
    if (end > start) {
        pattern = BuildSearchPattern(m_editor.Page(), static_cast<std::size_t>(start), depth);
        // For version 100 templates, the built pattern is converted by ToVersion100Pattern.
        if (!pattern.empty() && m_editor.Version() == 100)
            pattern = ToVersion100Pattern(pattern);
    }
    // An empty selection and a pattern that could not be built give the same message.
    if (pattern.empty()) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_BUILD_FAILED), LoadUiString(IDS_ERROR_CAPTION),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The pattern reaches the properties page's edit; it enters the template only when that page
    // stores it on OK.
    m_editor.TakePattern(pattern);
    return 0;
}

void CPageSourceView::OnHelp() {
    OpenHelpTopic(kSourceTopic, ::GetAncestor(m_hWnd, GA_ROOT));
}

// --- the sheet ------------------------------------------------------------------------------

CSearchTemplateEditor::CSearchTemplateEditor(CSearchTemplate& search, std::string page,
                                             std::string pageUrl, int version,
                                             const CWebColumn* column, PageView view)
    : m_search(search), m_page(std::move(page)), m_pageUrl(std::move(pageUrl)), m_version(version),
      m_column(column), m_pageView(view), m_properties(*this), m_view(*this) {
    // Browser always makes the web view; Both makes it only when an HTML engine is available. Both
    // without an engine therefore falls back to the source view alone.
    if (m_pageView == PageView::Browser ||
        (m_pageView == PageView::Both && CWebPageView::HtmlEngineAvailable()))
        m_browserView = std::make_unique<CWebPageView>(*this);
}

CSearchTemplateEditor::~CSearchTemplateEditor() = default;

bool CSearchTemplateEditor::Run(HWND owner) {
    CPropertySheet sheet(LoadUiString(IDS_WEB_EDIT_SEARCH_TEMPLATE));
    // Properties come first, then the browser view when made, then the source view unless the
    // browser view stands alone. Source gives two pages, Browser two, and Both three (or two
    // without an engine).
    sheet.AddPage(m_properties);
    if (m_browserView)
        sheet.AddPage(*m_browserView);
    if (!m_browserView || m_pageView == PageView::Both)
        sheet.AddPage(m_view);
    sheet.SetActivePage(0);
    // The system's sheet answers 0 when no page marked itself changed, OK or not: what the
    // page stored is the answer.
    sheet.DoModal(owner);
    return m_properties.WasApplied();
}

std::string CSearchTemplateEditor::PatternText() const {
    return m_properties.PatternText();
}

bool CSearchTemplateEditor::ReloadPage(HWND owner) {
    // Without a column there is nothing to download, and no message is shown.
    if (!m_column)
        return false;
    CDownloadingFeedDialog download(*m_column);
    // The page is read back from the column only when the download dialog ended with IDOK and
    // status 0. Otherwise m_page keeps the old text.
    if (download.DoModal(owner) == IDOK && download.GetStatus() == 0) {
        m_page = ReadColumnPage(*m_column);
        // The page view, when it was opened already, shows the page the search ran on.
        m_view.ShowNewPage();
        if (m_browserView)
            m_browserView->ShowNewPage();
        return true;
    }
    AppMessageBox(owner, LoadUiString(IDS_WEB_RELOAD_FAILED), LoadUiString(IDS_ERROR_CAPTION),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CSearchTemplateEditor::TakePattern(const std::string& pattern) {
    m_properties.SetPatternText(pattern);
}
