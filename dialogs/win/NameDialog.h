#pragma once
// "Feeds Group" (290): the title of a new group.
#include "dialogs/win/NameEntryDialog.h"
#include "resources/DialogIds.h"

class CNameDialog : public CNameEntryDialog {
public:
    CNameDialog()
        : CNameEntryDialog(IDD_FEEDS_GROUP, RequiredTextDialog::FeedsGroup, IDC_NAME_TEXT, 0,
                           true) {}
};
