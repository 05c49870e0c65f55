// Quarrytab: the new messages of a web-mail inbox as a feed.
#include "QuarrytabIds.h"

#include "foundation/HttpTransport.h"
#include "plugins/WebmailFeed.h"
#include "plugins/WebmailListing.h"
#include "plugins/win/SettingsPage.h"
#include "plugins/win/SourcePlugin.h"

#include <string>

namespace {

class CQuarrytab : public CSourcePlugin {
public:
    CQuarrytab()
        : CSourcePlugin({"Quarrytab", "YahooMail Monitoring", "Quarrytab Feed", 1, IDI_QUARRYTAB,
                         IDD_QUARRYTAB_SETTINGS}) {}

    void ShowSettings(const char* settings, int length, HWND page) const override {
        WebmailSettings values;
        if (!ReadWebmailSettings(settings, length, values))
            return;
        SetFieldText(page, IDC_QUARRYTAB_LOGIN, values.login);
        SetFieldText(page, IDC_QUARRYTAB_PASSWORD, values.password);
    }

    std::string ReadSettings(HWND page) const override {
        WebmailSettings values;
        values.login = GetFieldText(page, IDC_QUARRYTAB_LOGIN);
        values.password = GetFieldText(page, IDC_QUARRYTAB_PASSWORD);
        return WriteWebmailSettings(values);
    }

    bool ReadFeed(const char* settings, int length, std::string& rss) const override {
        return ReadWebmailFeed(settings, length, rss, HTTP::CreateHttpTransport());
    }
};

} // namespace

const CSourcePlugin& TheSourcePlugin() {
    static const CQuarrytab plugin;
    return plugin;
}

#include "plugins/win/SourcePluginExports.inc"
