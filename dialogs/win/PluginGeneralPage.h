#pragma once
// "General" of a plug-in column: the title only; no help topic.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"

class CPluginGeneralPage : public CSheetPage {
public:
    explicit CPluginGeneralPage(CFeedColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CPluginGeneralPage)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    CFeedColumnValues& m_values;
};
