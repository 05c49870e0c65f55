#pragma once
// "Plugin Settings": the plug-in's own settings dialog as a page. Until the sheet is given the
// plug-in's page (through the plug-in host), the page makes no window and the column's
// settings text stays as it was.
#include "dialogs/FeedColumnValues.h"
#include "resources/StringIds.h"
#include "dialogs/win/SheetPage.h"

class CPluginSettingsPage : public CSheetPage {
public:
    explicit CPluginSettingsPage(CFeedColumnValues& values)
        : CSheetPage(0, IDS_PAGE_PLUGIN_SETTINGS,
                     "::/Using Glimmerpost/RSS and Atom Columns/general.htm"),
          m_values(values) {}
    HWND Create(HWND) override { return nullptr; }

    BEGIN_MSG_MAP(CPluginSettingsPage)
    CHAIN_MSG_MAP(CSheetPage)
    END_MSG_MAP()

private:
    CFeedColumnValues& m_values;
};
