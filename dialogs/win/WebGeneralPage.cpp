/*
 * Edits the general settings of a web column. OnInitDialog fills the encoding combo once.
 * OnSetActive copies title, address, login, password, the flags, the byte limit and the view mode
 * into the controls, and OnKillActive writes them back in a fixed order. CheckMoreValues refuses a
 * byte count that is not a whole number or is above kMaxRangeBytes. The Test button first stores
 * the controls into the column through OnKillActive, then tries to open the stored address with
 * WinINet. CInternetHandle closes every opened handle on each return path.
 */
#include "dialogs/win/WebGeneralPage.h"

#include "columns/WebColumn.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/PageMappings.h"
#include "dialogs/WebPageMappings.h"
#include "resources/StringIds.h"

#include <climits>

#include <wininet.h>

namespace {
// The combo's entries are added in this order, so an entry's index is its position for
// WebEncodingPosition and WebEncodingCode.
const char* const kEncodings[kWebEncodingCount] = {"Automatic", "Western(1252)", "Cyrillic(1251)",
                                                   "Cyrillic(KOI8R)"};

// Closes an Internet handle when it goes.
class CInternetHandle {
public:
    explicit CInternetHandle(HINTERNET handle) : m_handle(handle) {}
    ~CInternetHandle() {
        if (m_handle)
            ::InternetCloseHandle(m_handle);
    }
    // Copying is deleted so that one handle is never closed twice.
    CInternetHandle(const CInternetHandle&) = delete;
    CInternetHandle& operator=(const CInternetHandle&) = delete;
    HINTERNET Get() const { return m_handle; }

private:
    HINTERNET m_handle;
};

// Whether the address answers: the platform's connection state, then a request.
bool AddressAnswers(const std::string& url) {
    DWORD flags = 0;
    // Without a connection, no session or request is opened at all.
    if (!::InternetGetConnectedState(&flags, 0))
        return false;
    CInternetHandle session(::InternetOpenA("Microsoft Internet Explorer",
                                            INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get())
        return false;
    // Reload and no-cache-write force a fresh download and keep the response out of the cache, so
    // a cached copy cannot answer for the address.
    CInternetHandle request(::InternetOpenUrlA(session.Get(), url.c_str(), nullptr, 0,
                                               INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE,
                                               0));
    // Success means only that the request handle opened; no data is read from it.
    return request.Get() != nullptr;
}
} // namespace

CWebGeneralPage::CWebGeneralPage(CWebColumn& column)
    : CSheetPage(IDD_WEB_GENERAL, IDS_PAGE_GENERAL, "::/Using Glimmerpost/Web Columns/general.htm"),
      m_column(column) {}

bool CWebGeneralPage::CheckMoreValues(bool report) {
    // A negative count is taken as 0; what is no whole number is refused.
    int bytes = 0;
    // Because the lower bound is INT_MIN, -5 passes here. Text such as "abc", or a number above
    // kMaxRangeBytes, goes to RefuseField, and the message still names 0 as the lowest value.
    if (ReadFieldNumber(ItemText(IDC_WEB_BYTES), INT_MIN, kMaxRangeBytes, bytes))
        return true;
    return RefuseField(IDC_WEB_BYTES,
                       FieldRangeMessage(LoadUiString(IDS_FIELD_RANGE), FieldName(IDC_WEB_BYTES),
                                         0, kMaxRangeBytes),
                       report);
}

LRESULT CWebGeneralPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    for (const char* name : kEncodings)
        ::SendDlgItemMessageA(m_hWnd, IDC_WEB_ENCODING, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(name));
    ::SendDlgItemMessageA(m_hWnd, IDC_WEB_ENCODING, CB_SETCURSEL,
                          static_cast<WPARAM>(WebEncodingPosition(m_column.GetCharset())), 0);
    return TRUE;
}

void CWebGeneralPage::OnSetActive() {
    SetItemText(IDC_WEB_TITLE, m_column.GetOwnTitle());
    SetItemText(IDC_WEB_PATH, m_column.GetUrl());
    SetItemText(IDC_WEB_LOGIN, m_column.GetLogin());
    SetItemText(IDC_WEB_PASSWORD, m_column.GetPassword());
    CheckItem(IDC_WEB_LOCAL, m_column.IsLocalFile());
    CheckItem(IDC_WEB_LAST_MODIFIED, m_column.GetBandwidth());
    CheckItem(IDC_WEB_LOAD_FIRST, m_column.GetRangeOn());
    SetItemText(IDC_WEB_BYTES, std::to_string(m_column.GetRangeLimit()));
    // ViewModeRadio gives 0, 1 or 2, one per button. Any other value leaves all three unchecked.
    const int radio = ViewModeRadio(m_column.GetViewMode());
    CheckItem(IDC_WEB_VIEW_CURRENT, radio == 0);
    CheckItem(IDC_WEB_VIEW_ONE, radio == 1);
    CheckItem(IDC_WEB_VIEW_TWO, radio == 2);
}

bool CWebGeneralPage::OnKillActive() {
    m_column.SetTitle(ItemText(IDC_WEB_TITLE));
    // The local-file flag first: it decides whether the address gets a scheme.
    m_column.SetLocalFile(IsItemChecked(IDC_WEB_LOCAL));
    m_column.SetUrl(ItemText(IDC_WEB_PATH));
    m_column.SetLogin(ItemText(IDC_WEB_LOGIN));
    m_column.SetPassword(ItemText(IDC_WEB_PASSWORD));
    const int position =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_WEB_ENCODING, CB_GETCURSEL, 0, 0));
    // The current charset is passed along with the position. With no selection, CB_GETCURSEL
    // returns CB_ERR, which is -1.
    m_column.SetCharset(WebEncodingCode(position, m_column.GetCharset()));
    m_column.SetBandwidth(IsItemChecked(IDC_WEB_LAST_MODIFIED));
    m_column.SetRange(IsItemChecked(IDC_WEB_LOAD_FIRST), StoreByteCount(ItemText(IDC_WEB_BYTES)));
    // With no radio checked, -1 is passed to ViewModeOfRadio.
    const int radio = IsItemChecked(IDC_WEB_VIEW_CURRENT) ? 0
                      : IsItemChecked(IDC_WEB_VIEW_ONE)   ? 1
                      : IsItemChecked(IDC_WEB_VIEW_TWO)   ? 2
                                                          : -1;
    m_column.SetViewMode(ViewModeOfRadio(radio));
    return true;
}

LRESULT CWebGeneralPage::OnTest(WORD, WORD, HWND, bool&) {
    // The controls are stored first so the test uses the address as typed. This also writes every
    // other field of the page into the copy.
    OnKillActive();
    if (AddressAnswers(m_column.GetUrl()))
        AppMessageBox(m_hWnd, "Great!", " Everything  is fine", MB_OK | MB_ICONEXCLAMATION);
    else
        AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_CONNECTION_ERROR),
                      LoadUiString(IDS_WEB_NO_CONNECTION_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
