/*
 * Reads and writes the FTP plug-in's settings text through PluginFrame's settings helpers, and
 * reduces a host as it was typed to the name to connect to.
 */
#include "plugins/FtpSettings.h"

#include "plugins/PluginFrame.h"

#include <cstdlib>
#include <strings.h>

bool ReadFtpSettings(const char* text, int length, CFtpSettings& settings) {
    // The names must match those written below, "pasive" spelling included, so that text written
    // by WriteFtpSettings reads back. Each value starts out empty.
    PluginFrame::SettingList values = {{"host", ""},     {"path", ""},   {"login", ""},
                                       {"password", ""}, {"pasive", ""}, {"port", ""}};
    if (!PluginFrame::ReadSettingsText(text, length, values, 1))
        return false;
    settings.host = values[0].second;
    settings.path = values[1].second;
    settings.login = values[2].second;
    settings.password = values[3].second;
    // Only the exact text "true" turns passive mode on; any other value, or none, leaves it off.
    settings.passive = values[4].second == "true";
    // atoi gives 0 for an empty or non-numeric port, and MakeFtpAddress treats 0 like 21, so such
    // a link carries no port.
    settings.port = std::atoi(values[5].second.c_str());
    return true;
}

std::string WriteFtpSettings(const CFtpSettings& settings) {
    return PluginFrame::WriteSettingsText("ftp", {{"host", settings.host},
                                                  {"path", settings.path},
                                                  {"login", settings.login},
                                                  {"password", settings.password},
                                                  {"pasive", settings.passive ? "true" : "false"},
                                                  {"port", std::to_string(settings.port)}});
}

std::string FtpConnectHost(const std::string& host) {
    std::string name = host;
    if (name.size() >= 6 && strncasecmp(name.c_str(), "ftp://", 6) == 0)
        name.erase(0, 6);
    return name.substr(0, name.find('/'));
}
