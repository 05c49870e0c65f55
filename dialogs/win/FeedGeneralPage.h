#pragma once
// "General" of an RSS column: title, address, local-file flag, login, password, view mode.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"

class CFeedGeneralPage : public CSheetPage {
public:
    explicit CFeedGeneralPage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CFeedGeneralPage)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    CFeedColumnValues& m_values;
};
