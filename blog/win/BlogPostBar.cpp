/*
 * A dialog bar holding the entry's title edit and category combo box, created as a child of the
 * editor's rebar. Title and category pass in and out as UTF-8 through wide window text, and
 * m_title keeps the last title read or set. On resize LayOutPostBar places both controls, and
 * choosing the "Load Categories" placeholder posts the reload command to the editor window given
 * to Create.
 */
#include "blog/win/BlogPostBar.h"

#include "blog/BlogPostBarLayout.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/Bstr.h"

HWND CBlogPostBar::Create(HWND parent, HWND editor) {
    m_editor = editor;
    return CDialogImpl::Create(parent);
}

LRESULT CBlogPostBar::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // An empty list puts only the placeholder in the box; FALSE tells the dialog manager not to
    // set the default focus.
    FillCategories({});
    return FALSE;
}

// The entry's texts are UTF-8: the boxes are read and filled wide, so the text is what the
// box holds whatever the ANSI code page or the encoding setting.
std::string CBlogPostBar::GetTitle() {
    m_title = GetWindowTextUtf8(::GetDlgItem(m_hWnd, IDC_BLOG_TITLE));
    return m_title;
}

void CBlogPostBar::SetTitle(const std::string& title) {
    m_title = title;
    SetWindowTextUtf8(::GetDlgItem(m_hWnd, IDC_BLOG_TITLE), title);
}

std::string CBlogPostBar::GetCategory() const {
    return GetWindowTextUtf8(::GetDlgItem(m_hWnd, IDC_BLOG_CATEGORY));
}

void CBlogPostBar::FillCategories(const std::vector<std::string>& names) {
    HWND box = GetDlgItem(IDC_BLOG_CATEGORY);
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    // The placeholder is a UI string added with the ANSI call; category names are turned from
    // UTF-8 into wide text and added wide.
    if (names.empty())
        ::SendMessageA(box, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(LoadUiString(IDS_BLOG_LOAD_CATEGORIES).c_str()));
    for (const std::string& name : names)
        ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(name).c_str()));
}

void CBlogPostBar::EnableCategories(bool enable) {
    ::EnableWindow(GetDlgItem(IDC_BLOG_CATEGORY), enable ? TRUE : FALSE);
}

bool CBlogPostBar::TitleHasFocus() const {
    return m_hWnd && ::GetFocus() == GetDlgItem(IDC_BLOG_TITLE);
}

LRESULT CBlogPostBar::OnSize(UINT, WPARAM, LPARAM lParam, bool&) {
    HWND title = GetDlgItem(IDC_BLOG_TITLE);
    HWND category = GetDlgItem(IDC_BLOG_CATEGORY);
    RECT titleRect = {};
    RECT categoryRect = {};
    ::GetWindowRect(title, &titleRect);
    ::GetWindowRect(category, &categoryRect);
    // LOWORD(lParam) is the new client width; the title keeps its height and the category box its
    // width and height, and the layout places both.
    const PostBarLayout layout = LayOutPostBar(LOWORD(lParam), titleRect.bottom - titleRect.top,
                                               categoryRect.right - categoryRect.left,
                                               categoryRect.bottom - categoryRect.top);
    ::MoveWindow(title, layout.title.left, layout.title.top, layout.title.right - layout.title.left,
                 layout.title.bottom - layout.title.top, TRUE);
    ::MoveWindow(category, layout.category.left, layout.category.top,
                 layout.category.right - layout.category.left,
                 layout.category.bottom - layout.category.top, TRUE);
    return 0;
}

LRESULT CBlogPostBar::OnCategorySelChange(WORD, WORD, HWND box, bool&) {
    // Only index 0 can hold the placeholder; comparing its text keeps a real category at index 0
    // from asking for a reload.
    if (::SendMessageA(box, CB_GETCURSEL, 0, 0) != 0)
        return 0;
    const LRESULT length = ::SendMessageA(box, CB_GETLBTEXTLEN, 0, 0);
    if (length < 0)
        return 0;
    // The buffer gets one extra char for the terminator, then is cut back to the length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    // Posted rather than sent, so the reload runs after this notification has returned.
    if (text == LoadUiString(IDS_BLOG_LOAD_CATEGORIES) && m_editor)
        ::PostMessageA(m_editor, WM_COMMAND, MAKEWPARAM(ID_BLOG_RELOAD_CATEGORIES, 0), 0);
    return 0;
}
