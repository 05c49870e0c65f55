// Quarrytab: the new messages of a web-mail inbox as a feed.
#include "QuarrytabIds.h"

#include "foundation/GuardedTransport.h"
#include "foundation/HttpTransport.h"
#include "plugins/WebmailFeed.h"
#include "plugins/WebmailListing.h"
#include "plugins/win/SettingsPage.h"
#include "plugins/win/SourcePlugin.h"

#include <string>

#ifdef QUARRYTAB_TEST_BUILD
#include <cstdlib>
#endif

namespace {

// The shipped library signs in only at the service. The tests' own build of the library
// (never packaged) signs in wherever QUARRYTAB_LOGIN_HOST ("host[:port]") points.
std::string LoginHost() {
#ifdef QUARRYTAB_TEST_BUILD
    const char* host = std::getenv("QUARRYTAB_LOGIN_HOST");
    if (host && *host)
        return host;
#endif
    return kWebmailLoginHost;
}

// A request given up on leaves its call running this library's code on a thread of its own;
// the library then stays loaded until the process ends, so no host unloads it under the call.
void KeepLibraryLoaded() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&KeepLibraryLoaded), &self);
}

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
        HTTP::CGuardedTransport::SetLeftBehindHook(&KeepLibraryLoaded);
        return ReadWebmailFeed(settings, length, rss, HTTP::CreateHttpTransport(), LoginHost());
    }
};

} // namespace

const CSourcePlugin& TheSourcePlugin() {
    static const CQuarrytab plugin;
    return plugin;
}

#include "plugins/win/SourcePluginExports.inc"
