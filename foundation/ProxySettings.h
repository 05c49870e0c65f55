#pragma once
// The process-wide proxy configuration. The settings file and the settings page read and
// write it; every request takes a copy, so a change never tears a request's view.
#include <mutex>
#include <string>

namespace HTTP {

class CProxySettings {
public:
    enum Mode { ModeDirect = 0, ModeSystem = 1, ModeNamed = 2 };

    struct Values {
        int mode = ModeSystem;
        std::string host;
        int port = 0;
        std::string userName;
        std::string password;
    };

    Values Get() const;
    void Set(const Values& values);
    // From the settings file's "type": 0 direct, 1 the system's configuration, any other
    // value the named proxy.
    static int ModeFromStored(int type) {
        return type == ModeDirect || type == ModeSystem ? type : ModeNamed;
    }

private:
    mutable std::mutex m_lock;
    Values m_values;
};

extern CProxySettings g_ProxySettings;

// The user-agent text every request sends; "Glimmerpost" until replaced.
void SetUserAgent(const std::string& userAgent);
std::string GetUserAgent();

} // namespace HTTP
