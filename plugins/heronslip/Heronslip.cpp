// Heronslip: a POP3 mailbox's message headers as a feed. The fifteen exports of a source
// plug-in (listed in Heronslip.def).
#include "HeronslipIds.h"

#include "plugins/PluginFrame.h"
#include "plugins/Pop3Settings.h"
#include "plugins/win/PluginExports.h"
#include "plugins/win/Pop3Feed.h"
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
    return "Heronslip";
}
const char* description() {
    return "Mail Monitoring";
}
const char* menustring() {
    return "Heronslip Feed";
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
    return PluginExports::LoadPluginIcon(IDI_HERONSLIP);
}

HWND createOptionDialog(HWND parent) {
    return PluginExports::CreatePage(IDD_HERONSLIP_SETTINGS, parent);
}

void setupOptionsDlg(const char* settings, int length, HWND page) {
    try {
        Pop3Settings values;
        if (!ReadPop3Settings(settings, length, values))
            return;
        SetFieldText(page, IDC_HERONSLIP_SERVER, values.server);
        SetFieldText(page, IDC_HERONSLIP_LOGIN, values.login);
        SetFieldText(page, IDC_HERONSLIP_PASSWORD, values.password);
    } catch (...) {
    }
}

int getOptionsDlgData(HWND page, char* buffer, int size) {
    try {
        Pop3Settings values;
        values.server = GetFieldText(page, IDC_HERONSLIP_SERVER);
        values.login = GetFieldText(page, IDC_HERONSLIP_LOGIN);
        values.password = GetFieldText(page, IDC_HERONSLIP_PASSWORD);
        return PluginFrame::CopyToBuffer(WritePop3Settings(values), buffer, size,
                                         PluginFrame::kOptionsCopied,
                                         PluginFrame::kOptionsTooSmall);
    } catch (...) {
        return PluginFrame::kOptionsTooSmall;
    }
}

int update(const char* settings, int length, char* buffer, int size) {
    try {
        std::string rss;
        if (!ReadPop3Feed(settings, length, rss))
            return PluginFrame::kUpdateFailed;
        return PluginFrame::CopyToBuffer(rss, buffer, size, PluginFrame::kUpdateOk,
                                         PluginFrame::kUpdateBufferTooSmall);
    } catch (...) {
        return PluginFrame::kUpdateFailed;
    }
}

} // extern "C"
