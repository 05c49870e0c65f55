/*
 * Runs the new RSS or web feed dialog. It opens with the caller's default name and any address
 * prefilled from the clipboard. On OK it reads the name, the address and the boxes, checks them
 * against its rule, and stays open on refusal.
 */
#include "dialogs/win/NewFeedDialog.h"

#include "dialogs/win/ClipboardText.h"
#include "resources/DialogIds.h"

#include <utility>

CNewFeedDialog::CNewFeedDialog(int dialogId, RequiredTextDialog rule, std::string defaultName)
    : CSimpleDialog(dialogId), m_name(std::move(defaultName)), m_rule(rule) {}

LRESULT CNewFeedDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(true);
    const std::string clipboard = PrefillAddressFromClipboard(ReadClipboardText(m_hWnd));
    // Clipboard text replaces the address only when PrefillAddressFromClipboard returns something;
    // otherwise the stored m_url is shown.
    if (!clipboard.empty())
        m_url = clipboard;
    SetItemText(IDC_NEWFEED_NAME, m_name);
    SetItemText(IDC_NEWFEED_URL, m_url);
    CheckItem(IDC_NEWFEED_CONFIGURE, m_configure);
    // The feed-title box is used only by the RSS form of the dialog.
    if (m_rule == RequiredTextDialog::NewRssFeed)
        CheckItem(IDC_NEWFEED_RSS_TITLE, m_titleFromFeed);
    return TRUE;
}

LRESULT CNewFeedDialog::OnOK(WORD, WORD, HWND, bool&) {
    m_name = ItemText(IDC_NEWFEED_NAME);
    m_url = ItemText(IDC_NEWFEED_URL);
    m_configure = IsItemChecked(IDC_NEWFEED_CONFIGURE);
    if (m_rule == RequiredTextDialog::NewRssFeed)
        m_titleFromFeed = IsItemChecked(IDC_NEWFEED_RSS_TITLE);
    const RequiredTextVerdict verdict = CheckRequiredText(m_rule, m_name, m_url, m_titleFromFeed);
    if (!verdict.accept) {
        if (verdict.messageId)
            ShowRefusal(verdict.messageId);
        return 0;
    }
    EndDialog(IDOK);
    return 0;
}

LRESULT CNewFeedDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
