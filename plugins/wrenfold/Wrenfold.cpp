// Wrenfold: the files of an FTP directory as a feed.
#include "WrenfoldIds.h"

#include "plugins/FtpSettings.h"
#include "plugins/win/FtpFeed.h"
#include "plugins/win/SettingsPage.h"
#include "plugins/win/SourcePlugin.h"

#include <cstdlib>
#include <string>

namespace {

// The FTP source plug-in: its page shows and edits the fields of CFtpSettings, and its feed comes
// from ReadFtpFeed.
class CWrenfold : public CSourcePlugin {
public:
    CWrenfold()
        : CSourcePlugin({"Wrenfold", "Ftp Directory Monitoring", "Wrenfold Feed", 2, IDI_WRENFOLD,
                         IDD_WRENFOLD_SETTINGS}) {}

    // Unreadable settings leave the page as it stands; check boxes are only ever set on here, so a
    // box already checked stays checked.
    void ShowSettings(const char* settings, int length, HWND page) const override {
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
        // The anonymous box is not stored: it shows checked whenever the stored login is exactly
        // "anonymous".
        if (values.login == "anonymous")
            SetChecked(page, IDC_WRENFOLD_ANONYMOUS, true);
    }

    std::string ReadSettings(HWND page) const override {
        CFtpSettings values;
        values.host = GetFieldText(page, IDC_WRENFOLD_HOST);
        values.login = GetFieldText(page, IDC_WRENFOLD_LOGIN);
        values.password = GetFieldText(page, IDC_WRENFOLD_PASSWORD);
        values.path = GetFieldText(page, IDC_WRENFOLD_PATH);
        // atoi stops at the first non-digit, so "21x" gives 21, while an empty or non-numeric
        // field gives 0.
        values.port = std::atoi(GetFieldText(page, IDC_WRENFOLD_PORT).c_str());
        values.passive = IsChecked(page, IDC_WRENFOLD_PASSIVE);
        // A checked anonymous box overrides the typed login and drops the password, so
        // ShowSettings shows it checked again.
        if (IsChecked(page, IDC_WRENFOLD_ANONYMOUS)) {
            values.login = "anonymous";
            values.password.clear();
        }
        return WriteFtpSettings(values);
    }

    bool ReadFeed(const char* settings, int length, std::string& rss) const override {
        return ReadFtpFeed(settings, length, rss);
    }
};

} // namespace

// Built on the first call as a function-local static, so every export shares the one instance.
const CSourcePlugin& TheSourcePlugin() {
    static const CWrenfold plugin;
    return plugin;
}

#include "plugins/win/SourcePluginExports.inc"
