/*
 * Edits the blog settings in a dialog through a form: LoadBlogSettingsForm fills it from
 * m_settings, ShowForm writes it into the controls and ReadForm reads them back. A tool or service
 * change reads the controls, applies the tool rule or the service defaults, and shows the form
 * again, which also enables or disables the account, host and page fields. OK closes only when
 * SaveBlogSettingsForm succeeds; otherwise the string it names is shown and the dialog stays open.
 */
#include "blog/win/BlogSettingsDialog.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"

namespace {

// The array's indexes are the service box's indexes; ReadForm and ShowForm map between them and
// the names.
const char* const kServices[] = {"Blogger", "LiveJournal", "Movable Type"};

std::string ItemText(HWND dialog, int id) {
    // Longer text is cut to the buffer; the zeroed buffer keeps the string ended.
    char text[1024] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

} // namespace

LRESULT CBlogSettingsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    for (const char* tool : {kBlogToolBuiltIn, kBlogToolBloggar})
        ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tool));
    for (const char* service : kServices)
        ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(service));
    m_form = LoadBlogSettingsForm(m_settings);
    ShowForm();
    return TRUE;
}

void CBlogSettingsDialog::ReadForm() {
    m_form.tool = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_GETCURSEL, 0, 0));
    // No selection reads as the first tool.
    if (m_form.tool < 0)
        m_form.tool = 0;
    const LRESULT service = ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_GETCURSEL, 0, 0);
    // No selection gives an empty service name.
    m_form.service = service >= 0 && service < 3 ? kServices[service] : "";
    m_form.user = ItemText(m_hWnd, IDC_BLOG_USER);
    m_form.password = ItemText(m_hWnd, IDC_BLOG_PASSWORD);
    m_form.host = ItemText(m_hWnd, IDC_BLOG_HOST);
    m_form.page = ItemText(m_hWnd, IDC_BLOG_PAGE);
    m_form.utf8 = ::IsDlgButtonChecked(m_hWnd, IDC_BLOG_UTF8) == BST_CHECKED;
}

void CBlogSettingsDialog::ShowForm() {
    ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_SETCURSEL, static_cast<WPARAM>(m_form.tool), 0);
    // A name not in the list leaves -1, which clears the box's selection.
    int service = -1;
    for (int i = 0; i < 3; ++i)
        if (m_form.service == kServices[i])
            service = i;
    ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_SETCURSEL, static_cast<WPARAM>(service), 0);
    ::SetDlgItemTextA(m_hWnd, IDC_BLOG_USER, m_form.user.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_BLOG_PASSWORD, m_form.password.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_BLOG_HOST, m_form.host.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_BLOG_PAGE, m_form.page.c_str());
    ::CheckDlgButton(m_hWnd, IDC_BLOG_UTF8, m_form.utf8 ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {IDC_BLOG_SERVICE, IDC_BLOG_USER, IDC_BLOG_PASSWORD})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_form.accountEnabled);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BLOG_HOST), m_form.hostEnabled);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BLOG_PAGE), m_form.pageEnabled);
}

LRESULT CBlogSettingsDialog::OnToolChange(WORD, WORD, HWND, bool&) {
    ReadForm();
    ApplyBlogToolRule(m_form);
    ShowForm();
    return 0;
}

LRESULT CBlogSettingsDialog::OnServiceChange(WORD, WORD, HWND, bool&) {
    ReadForm();
    ApplyBlogServiceDefaults(m_form);
    ShowForm();
    return 0;
}

LRESULT CBlogSettingsDialog::OnOK(WORD, WORD, HWND, bool&) {
    ReadForm();
    int failed = 0;
    if (!SaveBlogSettingsForm(m_form, m_settings, failed)) {
        // failed holds the id of the UI string that SaveBlogSettingsForm gives back to explain the
        // refusal.
        AppMessageBox(m_hWnd, LoadUiString(failed), std::string(), MB_OK | MB_ICONWARNING);
        return 0;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CBlogSettingsDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
