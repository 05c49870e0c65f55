#pragma once
// "Post Reply" (412): the replier's name, e-mail and address, kept for the whole run (empty
// at start-up), and the comment, which belongs to one dialog: it starts empty, or with the
// comment of a reply to the same item that could not be sent, so that the text typed is not
// lost (and never turns up under another item).
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/AnchorLayout.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogImpl.h"
#include "resources/MoreDialogIds.h"

#include <string>
#include <utility>

class CPostReplyDialog : public CDialogImpl {
public:
    // `itemKey` names the item answered (ReplyItemKey); the dialog offers its unsent comment.
    explicit CPostReplyDialog(std::string itemKey = std::string())
        : CDialogImpl(IDD_POST_REPLY), m_itemKey(std::move(itemKey)) {}

    // The remembered fields, shared by every Post Reply of the process (user-interface
    // thread only).
    static std::string& Name();
    static std::string& Email();
    static std::string& Url();
    // The comment of the item's last reply that was not sent (empty once one was); an empty
    // comment forgets it.
    static std::string UnsentComment(const std::string& itemKey);
    static void KeepUnsentComment(const std::string& itemKey, const std::string& comment);
    static void ForgetUnsentComments();

    const std::string& GetComment() const { return m_comment; }

    BEGIN_MSG_MAP(CPostReplyDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CPostReplyDialog)
    DDX_TEXT(IDC_POST_REPLY_NAME, m_name)
    DDX_TEXT(IDC_POST_REPLY_EMAIL, m_email)
    DDX_TEXT(IDC_POST_REPLY_URL, m_url)
    DDX_TEXT(IDC_POST_REPLY_COMMENT, m_comment)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    std::string m_itemKey;
    std::string m_name;
    std::string m_email;
    std::string m_url;
    std::string m_comment;
    CClassicButtons m_buttons;
    CAnchorLayout m_layout;
};
