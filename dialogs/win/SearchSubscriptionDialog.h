/*
 * Declares a dialog whose single edit is bound to m_text by the data-exchange map. The caller sets
 * m_text before running it and reads it back after IDOK.
 */
#pragma once
// "New Search Engine Subscription" (418): the search words of a search-engine feed.
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DataExchange.h"
#include "framework/win/DialogImpl.h"
#include "resources/MoreDialogIds.h"

#include <string>

class CSearchSubscriptionDialog : public CDialogImpl {
public:
    CSearchSubscriptionDialog() : CDialogImpl(IDD_SEARCH_SUBSCRIPTION) {}

    // Written into the edit on opening. It is read back only when OK's exchange succeeds, so it
    // keeps its value after Cancel.
    std::string m_text;

    BEGIN_MSG_MAP(CSearchSubscriptionDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnOK)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DDX_MAP(CSearchSubscriptionDialog)
    DDX_TEXT(IDC_SEARCH_SUBSCRIPTION_TEXT, m_text)
    END_DDX_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOK(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    // Attached to OK and Cancel in OnInitDialog.
    CClassicButtons m_buttons;
};
