/*
 * Compares cracked URLs by origin, to decide where credentials may follow and to name where a
 * request went. Hosts are compared byte by byte, ignoring ASCII case, after a length check.
 * Schemes and ports are compared as numbers.
 */
#include "foundation/UrlOrigin.h"

#include <cctype>

namespace {

bool SameHost(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool IsSameOrigin(const CUrlParts& a, const CUrlParts& b) {
    // Only a needs checking, because an equal scheme makes b valid too.
    return a.IsValid() && a.GetScheme() == b.GetScheme() && a.GetPort() == b.GetPort() &&
           SameHost(a.GetHost(), b.GetHost());
}

bool MayCarryCredentials(const CUrlParts& givenFor, const CUrlParts& target) {
    if (IsSameOrigin(givenFor, target))
        return true;
    // Only the step from http to https is allowed, never the reverse.
    return givenFor.GetScheme() == CUrlParts::SchemeHttp && givenFor.GetPort() == 80 &&
           target.GetScheme() == CUrlParts::SchemeHttps && target.GetPort() == 443 &&
           SameHost(givenFor.GetHost(), target.GetHost());
}

std::string OriginName(const CUrlParts& url) {
    std::string name;
    int usualPort = 0;
    switch (url.GetScheme()) {
    case CUrlParts::SchemeHttp:
        name = "http://";
        usualPort = 80;
        break;
    case CUrlParts::SchemeHttps:
        name = "https://";
        usualPort = 443;
        break;
    default:
        break;
    }
    name += url.GetHost();
    // Other schemes get no prefix, so any nonzero port is shown.
    if (url.GetPort() != usualPort)
        name += ":" + std::to_string(url.GetPort());
    return name;
}
