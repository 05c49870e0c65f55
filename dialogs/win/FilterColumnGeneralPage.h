#pragma once
// The filter column's "General": title, the expression to look for and its three flags.
#include "dialogs/FilterFeedTree.h"
#include "dialogs/win/SheetPage.h"

class CFilterColumnGeneralPage : public CSheetPage {
public:
    explicit CFilterColumnGeneralPage(CFilterColumnValues& values);
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CFilterColumnGeneralPage)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    CFilterColumnValues& m_values;
};
