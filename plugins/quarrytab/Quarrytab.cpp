// Quarrytab: the new messages of a web-mail inbox as a feed. The fifteen exports of a source
// plug-in (listed in Quarrytab.def).
#include "QuarrytabIds.h"

#include "foundation/HttpTransport.h"
#include "plugins/PluginFrame.h"
#include "plugins/WebmailFeed.h"
#include "plugins/WebmailListing.h"
#include "plugins/win/PluginExports.h"
#include "plugins/win/SettingsPage.h"

#include <windows.h>

#include <string>

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD, LPVOID) {
    PluginExports::SetModule(module);
    return TRUE;
}

bool RSSPlugin() {
    return true;
}
bool load() {
    return true;
}
void unload() {}
const char* name() {
    return "Quarrytab";
}
const char* description() {
    return "YahooMail Monitoring";
}
const char* menustring() {
    return "Quarrytab Feed";
}
int viewmode() {
    return 1;
}
const char* prologue() {
    return PluginExports::kPrologue;
}
const char* pattern() {
    return nullptr;
}
const char* epilogue() {
    return PluginExports::kEpilogue;
}
HICON icon() {
    return PluginExports::LoadPluginIcon(IDI_QUARRYTAB);
}

HWND createOptionDialog(HWND parent) {
    return PluginExports::CreatePage(IDD_QUARRYTAB_SETTINGS, parent);
}

void setupOptionsDlg(const char* settings, int length, HWND page) {
    try {
        WebmailSettings values;
        if (!ReadWebmailSettings(settings, length, values))
            return;
        SetFieldText(page, IDC_QUARRYTAB_LOGIN, values.login);
        SetFieldText(page, IDC_QUARRYTAB_PASSWORD, values.password);
    } catch (...) {
    }
}

int getOptionsDlgData(HWND page, char* buffer, int size) {
    try {
        WebmailSettings values;
        values.login = GetFieldText(page, IDC_QUARRYTAB_LOGIN);
        values.password = GetFieldText(page, IDC_QUARRYTAB_PASSWORD);
        return PluginFrame::CopyToBuffer(WriteWebmailSettings(values), buffer, size,
                                         PluginFrame::kOptionsCopied,
                                         PluginFrame::kOptionsTooSmall);
    } catch (...) {
        return PluginFrame::kOptionsTooSmall;
    }
}

int update(const char* settings, int length, char* buffer, int size) {
    try {
        std::string rss;
        if (!ReadWebmailFeed(settings, length, rss, HTTP::CreateHttpTransport()))
            return PluginFrame::kUpdateFailed;
        return PluginFrame::CopyToBuffer(rss, buffer, size, PluginFrame::kUpdateOk,
                                         PluginFrame::kUpdateBufferTooSmall);
    } catch (...) {
        return PluginFrame::kUpdateFailed;
    }
}

} // extern "C"
