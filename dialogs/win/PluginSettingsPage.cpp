#include "dialogs/win/PluginSettingsPage.h"

#include "resources/StringIds.h"

// The dialog id is 0 because the page's window comes from the plug-in in Create rather than from a
// dialog resource.
CPluginSettingsPage::CPluginSettingsPage(CFeedColumnValues& values, CPluginOptionsSource* source)
    : CSheetPage(0, IDS_PAGE_PLUGIN_SETTINGS,
                 "::/Using Glimmerpost/RSS and Atom Columns/general.htm"),
      m_values(values), m_source(source) {}

HWND CPluginSettingsPage::Create(HWND sheet) {
    // With no source, or when the plug-in makes no page, m_page stays null and the later handlers
    // skip the plug-in.
    m_page = m_source ? m_source->CreateOptionsPage(sheet) : nullptr;
    return m_page;
}

void CPluginSettingsPage::OnSetActive() {
    if (m_source && m_page)
        m_source->SetupOptions(m_values.pluginSettings, m_page);
}

bool CPluginSettingsPage::OnKillActive() {
    std::string settings;
    // The settings text is replaced only when the plug-in returns some; leaving the page never
    // fails.
    if (m_source && m_page && m_source->GetOptionsData(m_page, settings))
        m_values.pluginSettings = settings;
    return true;
}
