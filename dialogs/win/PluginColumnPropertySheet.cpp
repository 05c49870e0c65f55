/*
 * Shows the plug-in column's five pages over one copy of its values. Run shows the sheet modally
 * and hands the copy to ApplyTo only when DoModal returns 1; the column itself is untouched until
 * then.
 */
#include "dialogs/win/PluginColumnPropertySheet.h"

#include "columns/PluginColumn.h"
#include "controls/win/LanguageTable.h"
#include "resources/StringIds.h"

namespace {
// ReadFrom fills a fresh value set from the column, which the sheet then owns as m_values.
CFeedColumnValues CopyOf(const CPluginColumn& column) {
    CFeedColumnValues values;
    values.ReadFrom(column);
    return values;
}
} // namespace

// Each page is built with a reference to m_values, so m_values has to be declared, and so
// initialized, before the pages.
CPluginColumnPropertySheet::CPluginColumnPropertySheet(const CPluginColumn& column,
                                                       CPluginOptionsSource* source)
    : m_values(CopyOf(column)), m_general(m_values), m_plugin(m_values, source),
      m_update(m_values, CUpdatePage::Plugin), m_actions(m_values), m_archive(m_values, true) {
    AddPage(&m_general);
    AddPage(&m_plugin);
    AddPage(&m_update);
    AddPage(&m_actions);
    AddPage(&m_archive);
    // The sheet opens on General, the first page added.
    SetActivePage(0);
    SetTitle(LoadUiString(IDS_SHEET_PLUGIN_FEED_PROPERTIES));
}

bool CPluginColumnPropertySheet::Run(CPluginColumn& column, CPluginOptionsSource* source,
                                     HWND owner) {
    CPluginColumnPropertySheet sheet(column, source);
    // Any result other than 1 returns false without touching the column.
    if (sheet.DoModal(owner) != 1)
        return false;
    return sheet.m_values.ApplyTo(column);
}
