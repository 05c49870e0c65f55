#include "foundation/Url.h"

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

// Removes "." and ".." segments from an absolute path (RFC 3986, 5.2.4).
std::string RemoveDotSegments(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    std::size_t i = 0;
    while (i < path.size()) {
        // path[i] is always "/" here: every path handled starts with one.
        std::size_t end = path.find('/', i + 1);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(i + 1, end - i - 1);
        bool last = end == path.size();
        if (segment == ".") {
            if (last)
                out += '/';
        } else if (segment == "..") {
            std::size_t cut = out.rfind('/');
            out.erase(cut == std::string::npos ? 0 : cut);
            if (last)
                out += '/';
        } else {
            out += '/';
            out += segment;
        }
        i = end;
    }
    return out.empty() ? "/" : out;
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
    std::size_t scheme = SchemeLength(base);
    // Only a hierarchical base ("scheme://authority/...") can anchor a relative link; merging
    // into "javascript:..." or "mailto:..." would make nonsense (or script) of it.
    if (scheme == 0 || base.compare(scheme, 2, "//") != 0)
        return link;

    std::size_t authorityStart = scheme + 2;
    std::size_t authorityEnd = base.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = base.size();
    std::size_t pathEnd = base.find_first_of("?#", authorityEnd);
    if (pathEnd == std::string::npos)
        pathEnd = base.size();
    std::size_t queryEnd = base.find('#', authorityEnd);
    if (queryEnd == std::string::npos)
        queryEnd = base.size();

    std::string prefix = base.substr(0, scheme); // "http:"
    std::string authority = base.substr(authorityStart, authorityEnd - authorityStart);
    std::string basePath = base.substr(authorityEnd, pathEnd - authorityEnd);

    if (link.compare(0, 2, "//") == 0)
        return prefix + link;
    if (link.empty())
        return base.substr(0, queryEnd);
    if (link[0] == '#')
        return base.substr(0, queryEnd) + link;
    if (link[0] == '?')
        return prefix + "//" + authority + (basePath.empty() ? "/" : basePath) + link;

    std::size_t linkPathEnd = link.find_first_of("?#");
    if (linkPathEnd == std::string::npos)
        linkPathEnd = link.size();
    std::string linkPath = link.substr(0, linkPathEnd);
    std::string path;
    if (linkPath[0] == '/') {
        path = linkPath;
    } else {
        std::size_t slash = basePath.rfind('/');
        path = (slash == std::string::npos ? std::string("/") : basePath.substr(0, slash + 1)) +
               linkPath;
    }
    return prefix + "//" + authority + RemoveDotSegments(path) + link.substr(linkPathEnd);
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
