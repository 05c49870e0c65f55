/*
 * Forwards the plug-in options page's requests to the plug-in found by name, answering with
 * nothing when there is no plug-in or no window.
 */
#include "dialogs/win/HostPluginOptions.h"

std::unique_ptr<CHostPluginOptions> CHostPluginOptions::Find(const std::string& name) {
    PluginRef plugin = g_PluginHost.FindByName(name);
    if (!plugin)
        return nullptr;
    return std::make_unique<CHostPluginOptions>(std::move(plugin));
}

HWND CHostPluginOptions::CreateOptionsPage(HWND sheet) {
    if (!m_plugin || !sheet)
        return nullptr;
    return static_cast<HWND>(m_plugin->CreateOptionsPage(sheet));
}

void CHostPluginOptions::SetupOptions(const std::string& settings, HWND page) {
    if (m_plugin && page)
        m_plugin->SetupOptions(settings, page);
}

bool CHostPluginOptions::GetOptionsData(HWND page, std::string& settings) {
    if (!m_plugin || !page)
        return false;
    std::string text = m_plugin->GetOptionsData(page);
    // An empty text counts as a refusal: `settings` is left as it was and false is returned.
    if (text.empty())
        return false;
    settings = std::move(text);
    return true;
}
