#pragma once
// "Update": the period (a fixed one from the list, a free "hh:mm:ss" or manual only), update
// on start and the sound. The plug-in variant (also the page of the sheet for several feeds)
// offers "Update on start" only with manual checks. The web column's variant is its own
// dialog (the custom radio has its own caption).
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/SheetPage.h"
#include "resources/DialogIds.h"

class CUpdatePage : public CSheetPage {
public:
    enum Variant { Rss, Plugin, SeveralFeeds, Web };
    CUpdatePage(CFeedColumnValues& values, Variant variant);
    void OnSetActive() override;
    bool OnKillActive() override;
    bool CheckMoreValues(bool report) override;

    BEGIN_MSG_MAP(CUpdatePage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_UPDATE_EVERY, OnRadio)
    COMMAND_ID_HANDLER(IDC_UPDATE_CUSTOM, OnRadio)
    COMMAND_ID_HANDLER(IDC_UPDATE_MANUAL, OnRadio)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRadio(WORD, WORD id, HWND, bool&);

    CFeedColumnValues& m_values;
    bool m_pluginVariant;
};
