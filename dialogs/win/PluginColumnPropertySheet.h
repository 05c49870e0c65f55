#pragma once
// "Plugin Feed Properties": General, Plugin Settings, Update, Actions, Archive over a copy of
// the plug-in column's values.
#include "controls/win/PropertySheetDlg.h"
#include "dialogs/win/ActionsPage.h"
#include "dialogs/win/ArchivePage.h"
#include "dialogs/win/PluginGeneralPage.h"
#include "dialogs/win/PluginSettingsPage.h"
#include "dialogs/win/UpdatePage.h"

class CPluginColumn;

class CPluginColumnPropertySheet : public CPropertySheetDlg {
public:
    // `source`: the column's loaded plug-in (none when it is not loaded).
    CPluginColumnPropertySheet(const CPluginColumn& column, CPluginOptionsSource* source);
    CFeedColumnValues& Values() { return m_values; }
    static bool Run(CPluginColumn& column, CPluginOptionsSource* source, HWND owner);

private:
    CFeedColumnValues m_values;
    CPluginGeneralPage m_general;
    CPluginSettingsPage m_plugin;
    CUpdatePage m_update;
    CActionsPage m_actions;
    CArchivePage m_archive;
};
