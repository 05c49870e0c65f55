/*
 * Maps the POP3 settings struct onto the shared settings text under the root "mail", with server,
 * login and password all required.
 */
#include "plugins/Pop3Settings.h"

#include "plugins/PluginFrame.h"

bool ReadPop3Settings(const char* text, int length, Pop3Settings& settings) {
    PluginFrame::SettingList values = {{"server", ""}, {"login", ""}, {"password", ""}};
    if (!PluginFrame::ReadSettingsText(text, length, values, 3))
        return false;
    // Indices follow the order of the list built above.
    settings.server = values[0].second;
    settings.login = values[1].second;
    settings.password = values[2].second;
    return true;
}

std::string WritePop3Settings(const Pop3Settings& settings) {
    return PluginFrame::WriteSettingsText(
        "mail",
        {{"server", settings.server}, {"login", settings.login}, {"password", settings.password}});
}
