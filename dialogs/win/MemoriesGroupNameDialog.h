#pragma once
// "Memories Group Name" (393): the name of a memories group.
#include "dialogs/win/NameEntryDialog.h"
#include "resources/DialogIds.h"

class CMemoriesGroupNameDialog : public CNameEntryDialog {
public:
    CMemoriesGroupNameDialog()
        : CNameEntryDialog(IDD_MEMORIES_GROUP_NAME, RequiredTextDialog::MemoriesName,
                           IDC_MEMORIES_NAME, 0, true) {}
};
