#pragma once
// "RSS Autodiscovery" (352): a finished web feed's page links to a feed; OK turns the column
// into an RSS column on that address. The check box says whether to go on asking for this web
// feed; OK and Cancel both keep its state.
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/DialogImpl.h"

#include <string>

class CAutodiscoveryDialog : public CDialogImpl {
public:
    CAutodiscoveryDialog(std::string question, bool continueAsking);

    // The question for a found feed address and the column's title.
    static std::string MakeQuestion(const std::string& address, const std::string& title);

    bool GetContinueAsking() const { return m_continueAsking; }

    BEGIN_MSG_MAP(CAutodiscoveryDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDOK, OnEnd)
    COMMAND_ID_HANDLER(IDCANCEL, OnEnd)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEnd(WORD, WORD id, HWND, bool&);

    std::string m_question;
    bool m_continueAsking;
    CClassicButtons m_buttons;
};
