#pragma once
// "Memories Name" (394): the name of a memories folder.
#include "dialogs/win/NameEntryDialog.h"
#include "resources/DialogIds.h"

class CMemoriesNameDialog : public CNameEntryDialog {
public:
    CMemoriesNameDialog()
        : CNameEntryDialog(IDD_MEMORIES_NAME, RequiredTextDialog::MemoriesName, IDC_MEMORIES_NAME,
                           0, true) {}
};
