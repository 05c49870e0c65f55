#pragma once
// "New Web Feed" (289): name (default "New Column"), address, "Configurate web feed".
#include "dialogs/win/NewFeedDialog.h"
#include "resources/DialogIds.h"

class CNewWebFeedDialog : public CNewFeedDialog {
public:
    CNewWebFeedDialog()
        : CNewFeedDialog(IDD_NEW_WEB_FEED, RequiredTextDialog::NewWebFeed, "New Column") {}
};
