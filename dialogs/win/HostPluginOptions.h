#pragma once
// The "Plugin Settings" page's view of a plug-in loaded by the program's plug-in host: the
// plug-in filed under the column's name answers the page's three questions. A settings text
// the plug-in refuses to give, or gives empty, is no answer, so the column keeps its own.
#include "columns/PluginHost.h"
#include "dialogs/win/PluginOptionsSource.h"

#include <memory>
#include <string>

class CHostPluginOptions : public CPluginOptionsSource {
public:
    explicit CHostPluginOptions(PluginRef plugin) : m_plugin(std::move(plugin)) {}

    // The plug-in of that name in g_PluginHost, or none when it is not loaded.
    static std::unique_ptr<CHostPluginOptions> Find(const std::string& name);

    HWND CreateOptionsPage(HWND sheet) override;
    void SetupOptions(const std::string& settings, HWND page) override;
    bool GetOptionsData(HWND page, std::string& settings) override;

private:
    PluginRef m_plugin;
};
