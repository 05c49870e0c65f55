/*
 * Hosts a WebBrowser control on a page of the search template editor and shows the column's cached
 * page in it. OnInitDialog places the host under the button row, creates the control and navigates
 * to the address built from the cache path. ShowNewPage repeats that navigation after the editor
 * reloads the page. Build reads the HTML of the browser's selection through the document's
 * selection range and keeps its first run of text. It then finds that text in the editor's page
 * source and builds a search pattern at the spin field's depth, which the editor takes. The
 * browser interface and host control are released on WM_DESTROY and again in the destructor.
 */
#include "dialogs/win/WebPageView.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/PageMappings.h"
#include "dialogs/PatternBuilder.h"
#include "dialogs/WebPageMappings.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/PatternDepthField.h"
#include "dialogs/win/SearchTemplateEditor.h"
#include "columns/WebColumn.h"
#include "foundation/FileHandle.h"
#include "framework/win/Bstr.h"
#include "resources/StringIds.h"

#include <mshtml.h>

namespace {
const char kSourceTopic[] = "::/edit_search_pattern.htm#search_source";
constexpr int kStartDepth = 2;

// An empty path is refused before any open is tried. The result tells BrowserViewAddress whether
// the cache file can be shown.
bool CanRead(const std::string& path) {
    CFileHandle file;
    return !path.empty() && file.OpenForRead(path);
}
} // namespace

// The library is loaded only to learn whether it is present, and it is freed at once.
bool CWebPageView::HtmlEngineAvailable() {
    HMODULE engine = ::LoadLibraryA("MSHTML.DLL");
    if (!engine)
        return false;
    ::FreeLibrary(engine);
    return true;
}

CWebPageView::CWebPageView(CSearchTemplateEditor& editor)
    : CPropertyPageImpl(IDD_WEB_PAGE_VIEW), m_editor(editor) {
    SetHelp(true);
}

CWebPageView::~CWebPageView() {
    // This uses the same order as OnDestroy: the browser interface is released before its host
    // control is destroyed.
    m_browser.Reset();
    m_host.DestroyControl();
}

LRESULT CWebPageView::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDC_VIEW_RELOAD, IDC_VIEW_BUILD});
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    RECT button = {};
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_VIEW_RELOAD), &button);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&button), 2);
    const CViewBounds bounds = BrowserViewBounds(client.right, client.bottom, button.top);
    RECT place = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    if (m_host.Create(m_hWnd, place, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                      WS_EX_CLIENTEDGE, IDC_VIEW_SOURCE)) {
        m_host.SetDocHostFlags(CAxHostWindow::kDefaultDocFlags);
        // If creating the control or obtaining IWebBrowser2 fails, m_browser stays empty, and
        // every later use of it is skipped.
        if (FAILED(m_host.CreateControl(CLSID_WebBrowser)) ||
            FAILED(m_host.QueryControl(IID_IWebBrowser2, m_browser)))
            m_browser.Reset();
    }
    if (m_browser) {
        m_browser->put_RegisterAsBrowser(VARIANT_FALSE);
        m_browser->put_RegisterAsDropTarget(VARIANT_FALSE);
        // Silent mode suppresses the page's script and error dialogs. The two registration calls
        // keep the control from acting as a named browser window or a drop target.
        m_browser->put_Silent(VARIANT_TRUE);
    }
    // ShowPage sets m_address even without a browser, so Address() is filled either way.
    ShowPage();

    ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_DEPTH_SPIN, UDM_SETRANGE32, kMinPatternDepth,
                          kMaxPatternDepth);
    ::SendDlgItemMessageA(m_hWnd, IDC_VIEW_DEPTH_SPIN, UDM_SETBUDDY,
                          reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_VIEW_DEPTH)), 0);
    ::SetDlgItemInt(m_hWnd, IDC_VIEW_DEPTH, kStartDepth, FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VIEW_RELOAD), m_editor.Column() != nullptr);
    return TRUE;
}

LRESULT CWebPageView::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    m_browser.Reset();
    m_host.DestroyControl();
    // Setting handled to false lets WM_DESTROY continue to default processing after the browser is
    // released.
    handled = false;
    return 0;
}

void CWebPageView::ShowPage() {
    const CWebColumn* column = m_editor.Column();
    // Without a column the path is empty, and CanRead refuses it.
    const std::string path = column ? column->GetCachePath() : std::string();
    m_address = BrowserViewAddress(path, CanRead(path));
    if (!m_browser)
        return;
    Bstr url(m_address);
    // All four optional Navigate arguments share one VT_EMPTY variant.
    VARIANT empty;
    ::VariantInit(&empty);
    m_browser->Navigate(url.Get(), &empty, &empty, &empty, &empty);
}

// Walks from the document to the selection, its text range and its markup, returning an empty
// string at the first failed or null step. The BSTR is converted with its own length rather than
// up to a terminator.
std::string CWebPageView::SelectionHtml() const {
    if (!m_browser)
        return std::string();
    ComPtr<IDispatch> dispatch;
    if (FAILED(m_browser->get_Document(dispatch.Put())) || !dispatch)
        return std::string();
    ComPtr<IHTMLDocument2> document;
    if (FAILED(dispatch.QueryInterface(IID_IHTMLDocument2, document)) || !document)
        return std::string();
    ComPtr<IHTMLSelectionObject> selection;
    if (FAILED(document->get_selection(selection.Put())) || !selection)
        return std::string();
    ComPtr<IDispatch> rangeDispatch;
    if (FAILED(selection->createRange(rangeDispatch.Put())) || !rangeDispatch)
        return std::string();
    ComPtr<IHTMLTxtRange> range;
    if (FAILED(rangeDispatch.QueryInterface(IID_IHTMLTxtRange, range)) || !range)
        return std::string();
    Bstr html;
    if (FAILED(range->get_htmlText(html.Put())) || !html.Get())
        return std::string();
    return WideToAnsi(html.Get(), ::SysStringLen(html.Get()));
}

LRESULT CWebPageView::OnDepthSpin(int, LPNMHDR header, bool&) {
    StepPatternDepth(m_hWnd, reinterpret_cast<const NMUPDOWN*>(header)->iDelta);
    // A nonzero return tells the up-down control not to apply its own change, because
    // StepPatternDepth has already set the value.
    return 1; // the value is set here
}

LRESULT CWebPageView::OnBuild(WORD, WORD, HWND, bool&) {
    int depth = 0;
    // If the depth cannot be read, Build stops before touching the selection.
    if (!TakePatternDepth(m_hWnd, depth))
        return 0;
    const std::string text = FirstTextRun(SelectionHtml());
    std::string pattern;
    if (!text.empty()) {
        const std::string& page = m_editor.Page();
        // The text is searched for in the editor's page source, not in the browser's markup. If it
        // is not found (npos), the pattern stays empty.
        const std::size_t at = FindSelectionInPage(page, text);
        if (at != std::string::npos)
            pattern = BuildSearchPattern(page, at, depth);
        if (!pattern.empty() && m_editor.Version() == 100)
            pattern = ToVersion100Pattern(pattern);
    }
    // An empty selection, text missing from the page and an empty build all end in this same error
    // box.
    if (pattern.empty()) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_BUILD_FAILED), LoadUiString(IDS_ERROR_CAPTION),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    m_editor.TakePattern(pattern);
    return 0;
}

LRESULT CWebPageView::OnReload(WORD, WORD, HWND, bool&) {
    m_editor.ReloadPage(m_hWnd);
    return 0;
}

void CWebPageView::ShowNewPage() {
    // Before the page's window exists there is nothing to navigate. OnInitDialog's own ShowPage
    // later shows the new file.
    if (m_hWnd)
        ShowPage();
}

void CWebPageView::OnHelp() {
    OpenHelpTopic(kSourceTopic);
}
