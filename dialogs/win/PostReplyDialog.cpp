#include "dialogs/win/PostReplyDialog.h"

std::string& CPostReplyDialog::Name() {
    static std::string name;
    return name;
}

std::string& CPostReplyDialog::Email() {
    static std::string email;
    return email;
}

std::string& CPostReplyDialog::Url() {
    static std::string url;
    return url;
}

std::string& CPostReplyDialog::UnsentComment() {
    static std::string comment;
    return comment;
}

LRESULT CPostReplyDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    m_name = Name();
    m_email = Email();
    m_url = Url();
    m_comment = UnsentComment();
    DoDataExchange(false);
    m_layout.Init(m_hWnd);
    for (int id : {IDC_POST_REPLY_NAME, IDC_POST_REPLY_EMAIL, IDC_POST_REPLY_URL})
        m_layout.Add(id, AnchorLeft | AnchorTop | AnchorRight);
    m_layout.Add(IDC_POST_REPLY_COMMENT, AnchorAll);
    m_layout.Add(IDOK, AnchorRight | AnchorBottom);
    m_layout.Add(IDCANCEL, AnchorRight | AnchorBottom);
    return TRUE;
}

LRESULT CPostReplyDialog::OnSize(UINT, WPARAM, LPARAM, bool&) {
    m_layout.Apply();
    return 0;
}

LRESULT CPostReplyDialog::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    m_layout.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

LRESULT CPostReplyDialog::OnOK(WORD, WORD, HWND, bool&) {
    if (!DoDataExchange(true))
        return 0;
    Name() = m_name;
    Email() = m_email;
    Url() = m_url;
    EndDialog(IDOK);
    return 0;
}

LRESULT CPostReplyDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
