/*
 * Edits a working copy of the blogger settings. ReadSettings takes the copy from the settings,
 * Load shows it, OnKillActive reads the controls back, and only OnOK writes it to the settings. A
 * change in either list reruns ApplyRules, which stores the controls, lets ApplyBlogRules enable
 * fields and fill in the service's host and page, then shows the result.
 */
#include "dialogs/win/BlogSettingsPage.h"

#include "dialogs/BlogServiceDefaults.h"
#include "resources/StringIds.h"

CBlogSettingsPage::CBlogSettingsPage(CSettings& settings)
    : CSettingsPage(settings, IDD_SETTINGS_BLOG, IDS_PAGE_BLOG_SETTINGS,
                    "::/Using Glimmerpost/Settings/blog.htm") {}

void CBlogSettingsPage::ReadSettings() {
    m_blog = m_settings.blogger;
}

LRESULT CBlogSettingsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // List positions matter: OnKillActive maps position 0 to the built-in tool and any other to
    // the second tool, and the service list holds BlogServiceText for 0 to 2 in order.
    for (const char* tool : {"Built In", "w.Bloggar"})
        ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(tool));
    for (int i = 0; i < 3; ++i)
        ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(BlogServiceText(i).c_str()));
    Load();
    // Runs once at start so the enabled fields match the loaded tool and service.
    ApplyRules();
    return TRUE;
}

void CBlogSettingsPage::Load() {
    ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_SETCURSEL,
                          static_cast<WPARAM>(BlogToolOf(m_blog.tool)), 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_SETCURSEL,
                          static_cast<WPARAM>(BlogServicePosition(m_blog.service)), 0);
    SetItemText(IDC_BLOG_USER, m_blog.user);
    SetItemText(IDC_BLOG_PASSWORD, m_blog.password);
    SetItemText(IDC_BLOG_HOST, m_blog.host);
    SetItemText(IDC_BLOG_PAGE, m_blog.page);
    CheckItem(IDC_BLOG_UTF8, m_blog.utf8);
}

void CBlogSettingsPage::ApplyRules() {
    // The controls are stored first so the rules see the list choice just made, not the one last
    // loaded.
    OnKillActive();
    BlogPageState state;
    state.service = m_blog.service;
    state.host = m_blog.host;
    state.page = m_blog.page;
    state = ApplyBlogRules(BlogToolOf(m_blog.tool), state);
    m_blog.host = state.host;
    m_blog.page = state.page;
    EnableItem(IDC_BLOG_SERVICE, state.serviceEnabled);
    EnableItem(IDC_BLOG_USER, state.serviceEnabled);
    EnableItem(IDC_BLOG_PASSWORD, state.serviceEnabled);
    EnableItem(IDC_BLOG_HOST, state.hostEnabled);
    EnableItem(IDC_BLOG_PAGE, state.hostEnabled);
    Load();
}

void CBlogSettingsPage::OnSetActive() {
    Load();
}

bool CBlogSettingsPage::OnKillActive() {
    m_blog.user = ItemText(IDC_BLOG_USER);
    m_blog.password = ItemText(IDC_BLOG_PASSWORD);
    m_blog.host = ItemText(IDC_BLOG_HOST);
    m_blog.page = ItemText(IDC_BLOG_PAGE);
    m_blog.utf8 = IsItemChecked(IDC_BLOG_UTF8);
    const LRESULT tool = ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_TOOL, CB_GETCURSEL, 0, 0);
    // With no selection (CB_ERR), the stored tool and service are kept.
    if (tool != CB_ERR)
        m_blog.tool = BlogToolText(tool == 0 ? BlogTool::BuiltIn : BlogTool::WBloggar);
    const LRESULT service = ::SendDlgItemMessageA(m_hWnd, IDC_BLOG_SERVICE, CB_GETCURSEL, 0, 0);
    if (service != CB_ERR)
        m_blog.service = BlogServiceText(static_cast<int>(service));
    return true;
}

LRESULT CBlogSettingsPage::OnListChange(WORD, WORD, HWND, bool&) {
    ApplyRules();
    return 0;
}

void CBlogSettingsPage::OnOK() {
    m_settings.blogger = m_blog;
}
