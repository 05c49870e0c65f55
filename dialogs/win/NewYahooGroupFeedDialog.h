#pragma once
// "New Yahoo Group Feed" (317): a group title and "Configurate".
#include "dialogs/win/NameEntryDialog.h"
#include "resources/DialogIds.h"

class CNewYahooGroupFeedDialog : public CNameEntryDialog {
public:
    CNewYahooGroupFeedDialog()
        : CNameEntryDialog(IDD_NEW_YAHOO_GROUP_FEED, RequiredTextDialog::YahooGroupFeed,
                           IDC_NAME_TEXT, IDC_NAME_CONFIGURE, false) {}
};
