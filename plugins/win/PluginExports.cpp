/*
 * Holds the library's module handle in one file-local variable and builds the settings page and
 * icon from that module's resources, so SetModule must run before CreatePage or LoadPluginIcon.
 */
#include "plugins/win/PluginExports.h"

#include "plugins/win/SettingsPage.h"

namespace PluginExports {

const char* const kPrologue =
    "<table><tr><td width = \"35%\"><b>From</b></td><td>Subject</td><td>Size</td></tr>";
const char* const kEpilogue = "</table>";

namespace {
HINSTANCE g_module = nullptr;
}

void SetModule(HINSTANCE module) {
    g_module = module;
}
HINSTANCE GetModule() {
    return g_module;
}

HWND CreatePage(int resourceId, HWND parent) {
    return CreateSettingsPage(g_module, resourceId, parent);
}

HICON LoadPluginIcon(int resourceId) {
    return LoadIconA(g_module, MAKEINTRESOURCEA(resourceId));
}

} // namespace PluginExports
