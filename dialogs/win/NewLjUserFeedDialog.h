#pragma once
// "New LJ User Feed" (311): a LiveJournal user name and "Configurate".
#include "dialogs/win/NameEntryDialog.h"
#include "resources/DialogIds.h"

class CNewLjUserFeedDialog : public CNameEntryDialog {
public:
    CNewLjUserFeedDialog()
        : CNameEntryDialog(IDD_NEW_LJ_USER_FEED, RequiredTextDialog::LjUserFeed, IDC_NAME_TEXT,
                           IDC_NAME_CONFIGURE, false) {}
};
