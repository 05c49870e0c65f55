#pragma once
// "Plugin Settings": the plug-in's own settings dialog as a page. Without a loaded plug-in the
// page makes no window and the column's settings text stays as it was.
#include "dialogs/FeedColumnValues.h"
#include "dialogs/win/PluginOptionsSource.h"
#include "dialogs/win/SheetPage.h"

class CPluginSettingsPage : public CSheetPage {
public:
    CPluginSettingsPage(CFeedColumnValues& values, CPluginOptionsSource* source);
    HWND Create(HWND sheet) override;
    HWND GetPageWindow() const override { return m_page; }
    void OnSetActive() override;
    bool OnKillActive() override;

    BEGIN_MSG_MAP(CPluginSettingsPage)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    CFeedColumnValues& m_values;
    CPluginOptionsSource* m_source;
    HWND m_page = nullptr;
};
