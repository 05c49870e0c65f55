#include "foundation/UrlParts.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int SchemeNumber(const std::string& name) {
    if (name == "http")
        return CUrlParts::SchemeHttp;
    if (name == "https")
        return CUrlParts::SchemeHttps;
    if (name == "ftp")
        return CUrlParts::SchemeFtp;
    if (name == "file")
        return CUrlParts::SchemeFile;
    return CUrlParts::SchemeNone;
}

int DefaultPort(int scheme) {
    switch (scheme) {
    case CUrlParts::SchemeHttp:
        return 80;
    case CUrlParts::SchemeHttps:
        return 443;
    case CUrlParts::SchemeFtp:
        return 21;
    default:
        return 0;
    }
}

// The length of a scheme followed by ":" at the start of text, or 0.
std::size_t SchemeLength(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Returns the index of ':', so the length excludes the colon, unlike the helper in
        // Url.cpp. A lone letter as in "C:" counts as a scheme of length 1.
        if (c == ':')
            return i;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

// Removes "." and ".." segments of an absolute path.
std::string RemoveDotSegments(const std::string& path) {
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        // Each segment runs from one '/' up to the next. The paths Resolve passes in always start
        // with '/'.
        std::size_t next = path.find('/', i + 1);
        if (next == std::string::npos)
            next = path.size();
        const std::string segment = path.substr(i, next - i); // starts with "/"
        if (segment == "/.") {
            if (next == path.size())
                out += '/';
        } else if (segment == "/..") {
            // "/a/b/../c" gives "/a", then "/a/b", then "/a" again and finally "/a/c". A ".." at
            // the root cuts everything, and the empty result becomes "/".
            const std::size_t cut = out.rfind('/');
            out.erase(cut == std::string::npos ? 0 : cut);
            // A trailing "." or ".." still names a directory, so "/a/b/.." gives "/a/".
            if (next == path.size())
                out += '/';
        } else {
            out += segment;
        }
        i = next;
    }
    return out.empty() ? "/" : out;
}

} // namespace

bool CUrlParts::Crack(const std::string& url) {
    *this = CUrlParts();
    m_url = url;
    const std::size_t schemeLength = SchemeLength(url);
    // "mailto:x" and "http:host" fail here because "://" must follow the scheme directly.
    if (schemeLength == 0 || url.compare(schemeLength, 3, "://") != 0)
        return false;
    // Scheme names are matched case-insensitively, and only http, https, ftp and file are
    // accepted.
    const int scheme = SchemeNumber(Lower(url.substr(0, schemeLength)));
    if (scheme == SchemeNone)
        return false;

    const std::size_t authorityStart = schemeLength + 3;
    std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = url.size();
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);

    std::string user, password;
    // The last '@' ends the user info, so an '@' inside the password stays in it.
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string userInfo = authority.substr(0, at);
        authority.erase(0, at + 1);
        const std::size_t colon = userInfo.find(':');
        // With no colon, substr up to npos makes the whole user info the user name.
        user = userInfo.substr(0, colon);
        if (colon != std::string::npos)
            password = userInfo.substr(colon + 1);
    }

    std::string host = authority;
    int port = DefaultPort(scheme);
    std::size_t portColon = std::string::npos;
    // A bracketed literal such as "[::1]:8080" keeps its brackets in the host. A port colon is
    // accepted only right after ']'.
    if (!host.empty() && host[0] == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos)
            return false;
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':')
                return false;
            portColon = close + 1;
        }
    } else {
        portColon = host.find(':');
    }
    if (portColon != std::string::npos) {
        const std::string digits = host.substr(portColon + 1);
        host.erase(portColon);
        // "host:" with no digits keeps the scheme's default port.
        if (!digits.empty()) {
            // At most five digits keeps stoi from overflowing before the 1 to 65535 range check.
            if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                }))
                return false;
            port = std::stoi(digits);
            if (port < 1 || port > 65535)
                return false;
        }
    }
    if (host.empty() && scheme != SchemeFile)
        return false;

    const std::size_t extraStart = url.find_first_of("?#", authorityEnd);
    const std::size_t pathEnd = extraStart == std::string::npos ? url.size() : extraStart;
    m_scheme = scheme;
    m_port = port;
    m_host = host;
    m_userName = user;
    m_password = password;
    m_path = url.substr(authorityEnd, pathEnd - authorityEnd);
    if (m_path.empty())
        m_path = "/";
    if (extraStart != std::string::npos)
        m_extraInfo = url.substr(extraStart);
    return true;
}

std::string CUrlParts::Resolve(const std::string& base, const std::string& reference) {
    // Blanks around a header value are not part of the reference.
    const std::size_t first = reference.find_first_not_of(" \t");
    const std::size_t last = reference.find_last_not_of(" \t");
    const std::string ref =
        first == std::string::npos ? std::string() : reference.substr(first, last - first + 1);
    // A reference with its own scheme is returned even when the base cannot be cracked.
    if (SchemeLength(ref) != 0)
        return ref;

    CUrlParts parts;
    if (!parts.Crack(base))
        return std::string();
    // The scheme is kept as written in the base, so its case is unchanged.
    const std::string scheme = base.substr(0, SchemeLength(base));
    if (ref.compare(0, 2, "//") == 0)
        return scheme + ":" + ref;

    // The base up to its path: scheme, "://" and the authority as written.
    const std::size_t authorityStart = scheme.size() + 3;
    std::size_t authorityEnd = base.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = base.size();
    // The origin keeps the user info and port exactly as the base wrote them.
    const std::string origin = base.substr(0, authorityEnd);

    if (ref.empty())
        return base.substr(0, base.find('#'));
    if (ref[0] == '#')
        return base.substr(0, base.find('#')) + ref;
    // A query-only reference replaces the base's query and fragment but keeps its path.
    if (ref[0] == '?')
        return origin + parts.GetPath() + ref;

    std::string path;
    std::string tail;
    const std::size_t refExtra = ref.find_first_of("?#");
    const std::string refPath = ref.substr(0, refExtra);
    if (refExtra != std::string::npos)
        tail = ref.substr(refExtra);
    // refPath is non-empty here, because ref is non-empty and does not start with '?' or '#'.
    if (refPath[0] == '/') {
        path = refPath;
    } else {
        const std::string& basePath = parts.GetPath();
        path = basePath.substr(0, basePath.rfind('/') + 1) + refPath;
    }
    return origin + RemoveDotSegments(path) + tail;
}
