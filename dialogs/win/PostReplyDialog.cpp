/*
 * Collects name, e-mail, address and comment for a reply. The first three live in function-local
 * statics that OnInitDialog reads and only OnOK writes back. The comment starts from the
 * unsent-comment map entry for the dialog's item key. The dialog never writes that map: callers
 * read GetComment and call KeepUnsentComment themselves.
 */
#include "dialogs/win/PostReplyDialog.h"

#include <map>

std::string& CPostReplyDialog::Name() {
    // Created empty on first use and shared by every dialog of the process.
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

namespace {

// Item key to its unsent comment (user-interface thread only).
std::map<std::string, std::string>& UnsentComments() {
    // Holds at most one comment per item key.
    static std::map<std::string, std::string> comments;
    return comments;
}

} // namespace

std::string CPostReplyDialog::UnsentComment(const std::string& itemKey) {
    const auto found = UnsentComments().find(itemKey);
    // An unknown key yields an empty comment.
    return found == UnsentComments().end() ? std::string() : found->second;
}

void CPostReplyDialog::KeepUnsentComment(const std::string& itemKey, const std::string& comment) {
    // An empty comment erases the entry, so the map never keeps empty comments.
    if (comment.empty())
        UnsentComments().erase(itemKey);
    else
        UnsentComments()[itemKey] = comment;
}

void CPostReplyDialog::ForgetUnsentComments() {
    UnsentComments().clear();
}

LRESULT CPostReplyDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_buttons.Attach(m_hWnd, {IDOK, IDCANCEL});
    m_name = Name();
    m_email = Email();
    m_url = Url();
    m_comment = UnsentComment(m_itemKey);
    // The members are set before DoDataExchange(false) copies them into the controls; in the other
    // order the fields would open empty.
    DoDataExchange(false);
    m_layout.Init(m_hWnd);
    for (int id : {IDC_POST_REPLY_NAME, IDC_POST_REPLY_EMAIL, IDC_POST_REPLY_URL})
        m_layout.Add(id, AnchorLeft | AnchorTop | AnchorRight);
    // The comment box grows in both directions with the dialog, the three one-line fields only
    // widen, and the buttons keep to the bottom right corner.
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
    // A failed exchange keeps the dialog open. Cancel skips these assignments, so it leaves the
    // remembered fields as they were.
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
