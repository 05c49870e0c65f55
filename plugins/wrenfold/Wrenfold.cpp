// Wrenfold: the files of an FTP directory as a feed. The fifteen exports of a source plug-in
// (listed in Wrenfold.def).
#include "WrenfoldIds.h"

#include "plugins/FtpSettings.h"
#include "plugins/PluginFrame.h"
#include "plugins/win/FtpFeed.h"
#include "plugins/win/PluginExports.h"
#include "plugins/win/SettingsPage.h"

#include <windows.h>

#include <cstdlib>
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
    return "Wrenfold";
}
const char* description() {
    return "Ftp Directory Monitoring";
}
const char* menustring() {
    return "Wrenfold Feed";
}
int viewmode() {
    return 2;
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
    return PluginExports::LoadPluginIcon(IDI_WRENFOLD);
}

HWND createOptionDialog(HWND parent) {
    return PluginExports::CreatePage(IDD_WRENFOLD_SETTINGS, parent);
}

void setupOptionsDlg(const char* settings, int length, HWND page) {
    try {
        CFtpSettings values;
        if (!ReadFtpSettings(settings, length, values))
            return;
        SetFieldText(page, IDC_WRENFOLD_HOST, values.host);
        SetFieldText(page, IDC_WRENFOLD_PORT, std::to_string(values.port));
        SetFieldText(page, IDC_WRENFOLD_LOGIN, values.login);
        SetFieldText(page, IDC_WRENFOLD_PASSWORD, values.password);
        SetFieldText(page, IDC_WRENFOLD_PATH, values.path);
        if (values.passive)
            SetChecked(page, IDC_WRENFOLD_PASSIVE, true);
        if (values.login == "anonymous")
            SetChecked(page, IDC_WRENFOLD_ANONYMOUS, true);
    } catch (...) {
    }
}

int getOptionsDlgData(HWND page, char* buffer, int size) {
    try {
        CFtpSettings values;
        values.host = GetFieldText(page, IDC_WRENFOLD_HOST);
        values.login = GetFieldText(page, IDC_WRENFOLD_LOGIN);
        values.password = GetFieldText(page, IDC_WRENFOLD_PASSWORD);
        values.path = GetFieldText(page, IDC_WRENFOLD_PATH);
        values.port = std::atoi(GetFieldText(page, IDC_WRENFOLD_PORT).c_str());
        values.passive = IsChecked(page, IDC_WRENFOLD_PASSIVE);
        if (IsChecked(page, IDC_WRENFOLD_ANONYMOUS)) {
            values.login = "anonymous";
            values.password.clear();
        }
        return PluginFrame::CopyToBuffer(WriteFtpSettings(values), buffer, size,
                                         PluginFrame::kOptionsCopied,
                                         PluginFrame::kOptionsTooSmall);
    } catch (...) {
        return PluginFrame::kOptionsTooSmall;
    }
}

int update(const char* settings, int length, char* buffer, int size) {
    try {
        std::string rss;
        if (!ReadFtpFeed(settings, length, rss))
            return PluginFrame::kUpdateFailed;
        return PluginFrame::CopyToBuffer(rss, buffer, size, PluginFrame::kUpdateOk,
                                         PluginFrame::kUpdateBufferTooSmall);
    } catch (...) {
        return PluginFrame::kUpdateFailed;
    }
}

} // extern "C"
