/*
 * Keeps the process-wide proxy settings and user agent, each behind its own mutex; readers get
 * whole copies while other threads set new values.
 */
#include "foundation/ProxySettings.h"

namespace HTTP {

CProxySettings g_ProxySettings;

CProxySettings::Values CProxySettings::Get() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_values;
}

void CProxySettings::Set(const Values& values) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_values = values;
}

namespace {
std::mutex g_userAgentLock;
std::string& UserAgentText() {
    // Initialised once on first use; it is the user agent until SetUserAgent replaces it.
    static std::string text = "Glimmerpost";
    return text;
}
} // namespace

void SetUserAgent(const std::string& userAgent) {
    std::lock_guard<std::mutex> lock(g_userAgentLock);
    UserAgentText() = userAgent;
}

std::string GetUserAgent() {
    std::lock_guard<std::mutex> lock(g_userAgentLock);
    return UserAgentText();
}

} // namespace HTTP
