#include "foundation/Url.h"

#include "foundation/UrlParts.h"

#include <cstring>

namespace {

bool IsSchemeChar(char c, bool first) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return !first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
}

// Length of "scheme:" at the start of the address, or 0 when it has none. A single letter
// followed by ":" is a drive ("C:\..."), not a scheme.
std::size_t SchemeLength(const std::string& url) {
    std::size_t i = 0;
    while (i < url.size() && IsSchemeChar(url[i], i == 0))
        ++i;
    if (i < 2 || i >= url.size() || url[i] != ':')
        return 0;
    return i + 1;
}

} // namespace

bool StartsWithHttp(const std::string& url) {
    static const char kHttp[] = "http";
    if (url.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kHttp[i])
            return false;
    }
    return true;
}

std::string EnsureUrlScheme(const std::string& url) {
    if (StartsWithHttp(url))
        return url;
    // "ftp://host" or "feed://host" already names its scheme; prefixing would break it.
    std::size_t scheme = SchemeLength(url);
    if (scheme != 0 && url.compare(scheme, 2, "//") == 0)
        return url;
    return "http://" + url;
}

std::string CombineUrl(const std::string& base, const std::string& link) {
    if (StartsWithHttp(link))
        return link;
    if (SchemeLength(link) != 0)
        return link; // mailto:, ftp://, ... already absolute
    // Only an address the HTTP client can split (scheme, "//", host) anchors a relative link;
    // merging into "javascript:..." or "mailto:..." would make nonsense (or script) of it.
    std::string combined = CUrlParts::Resolve(base, link);
    return combined.empty() ? link : combined;
}

bool IsImageUrl(const std::string& url) {
    return url.find(".gif") != std::string::npos || url.find(".png") != std::string::npos ||
           url.find(".jpg") != std::string::npos || url.find(".jpeg") != std::string::npos;
}

std::string ImageFileName(const std::string& url) {
    if (!IsImageUrl(url))
        return std::string();
    std::size_t slash = url.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // The name also names a local copy: a backslash, a drive colon or a bare ".." must not
    // let it climb out of the folder it is put in.
    std::size_t backslash = url.rfind('\\');
    if (backslash != std::string::npos && backslash > slash)
        slash = backslash;
    std::string name = url.substr(slash + 1);
    if (name == "." || name == ".." || name.find(':') != std::string::npos)
        return std::string();
    return name;
}

std::string PercentEncode(const std::string& text, const char* alsoKept) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                          c == '~' || (c != 0 && std::strchr(alsoKept, c));
        if (kept) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
