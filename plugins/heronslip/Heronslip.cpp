// Heronslip: a POP3 mailbox's message headers as a feed.
#include "HeronslipIds.h"

#include "plugins/Pop3Settings.h"
#include "plugins/win/Pop3Feed.h"
#include "plugins/win/SettingsPage.h"
#include "plugins/win/SourcePlugin.h"

#include <string>

namespace {

class CHeronslip : public CSourcePlugin {
public:
    CHeronslip()
        : CSourcePlugin({"Heronslip", "Mail Monitoring", "Heronslip Feed", 1, IDI_HERONSLIP,
                         IDD_HERONSLIP_SETTINGS}) {}

    // Settings that cannot be read leave the page's fields as they were.
    void ShowSettings(const char* settings, int length, HWND page) const override {
        Pop3Settings values;
        if (!ReadPop3Settings(settings, length, values))
            return;
        SetFieldText(page, IDC_HERONSLIP_SERVER, values.server);
        SetFieldText(page, IDC_HERONSLIP_LOGIN, values.login);
        SetFieldText(page, IDC_HERONSLIP_PASSWORD, values.password);
    }

    // Writes through WritePop3Settings, so ShowSettings later reads back the same three values,
    // escaped on the way.
    std::string ReadSettings(HWND page) const override {
        Pop3Settings values;
        values.server = GetFieldText(page, IDC_HERONSLIP_SERVER);
        values.login = GetFieldText(page, IDC_HERONSLIP_LOGIN);
        values.password = GetFieldText(page, IDC_HERONSLIP_PASSWORD);
        return WritePop3Settings(values);
    }

    // The settings text goes to ReadPop3Feed as the host gave it.
    bool ReadFeed(const char* settings, int length, std::string& rss) const override {
        return ReadPop3Feed(settings, length, rss);
    }
};

} // namespace

// The one plug-in object, built on the first call; the language serialises concurrent first calls,
// and later calls return the same object.
const CSourcePlugin& TheSourcePlugin() {
    static const CHeronslip plugin;
    return plugin;
}

#include "plugins/win/SourcePluginExports.inc"
