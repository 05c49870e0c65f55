#pragma once
// "Archive": whether old items are dropped, and by a number of records or of days.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class CArchivePage : public CSheetPage {
public:
    CArchivePage(CFeedColumnValues& values, bool withHelp, bool webColumn = false);
    void OnSetActive() override;
    bool OnKillActive() override;
    bool CheckMoreValues(bool report) override;

    BEGIN_MSG_MAP(CArchivePage)
    COMMAND_ID_HANDLER(IDC_ARCHIVE_ENABLE, OnEnable)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnEnable(WORD, WORD, HWND, bool&);
    CFeedColumnValues& m_values;
};
