/*
 * Parses "set-cookie" values into name/value pairs and keeps them in a jar of sets. It also builds
 * the "Cookie" header that forwards a reply's cookies. Only the part of a value before the first
 * ";" counts, so attributes such as path or expiry are dropped in both paths.
 */
#include "foundation/HttpCookies.h"

#include <algorithm>

namespace HTTP {

namespace {
// When the text holds nothing but the given characters, find_last_not_of gives npos and the whole
// text is erased.
std::string TrimRight(std::string text, const char* chars) {
    const std::size_t last = text.find_last_not_of(chars);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : TrimRight(text.substr(first), " \t");
}
} // namespace

// Example: "a=1&b=2; path=/" keeps "a=1&b=2" and yields (a,1) and (b,2). A piece without "=" after
// the last "&" ends the loop, so "a=1&flag" yields only (a,1).
CookieSet ParseCookie(const std::string& setCookieValue) {
    const std::string text = setCookieValue.substr(0, setCookieValue.find(';'));
    CookieSet set;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        if (equals == std::string::npos)
            break;
        std::size_t end = text.find('&', equals + 1);
        if (end == std::string::npos)
            end = text.size();
        set.emplace_back(Trim(text.substr(pos, equals - pos)),
                         TrimRight(text.substr(equals + 1, end - equals - 1), " \t;"));
        pos = end + 1;
    }
    return set;
}

// With replace, only the first stored set that shares a name is dropped. A second matching set
// stays.
void CookieJar::Add(const CookieSet& set, bool replace) {
    if (replace) {
        auto sharesName = [&](const CookieSet& stored) {
            return std::any_of(stored.begin(), stored.end(), [&](const CookiePair& a) {
                return std::any_of(set.begin(), set.end(),
                                   [&](const CookiePair& b) { return a.first == b.first; });
            });
        };
        auto it = std::find_if(m_sets.begin(), m_sets.end(), sharesName);
        if (it != m_sets.end())
            m_sets.erase(it);
    }
    m_sets.push_back(set);
}

// GetHeaderValues matches names exactly, so this finds the headers only in a list whose names are
// lower-case, as ParseResponseHeaders leaves them. Example: "a=1; path=/" and "b=2" give "a=1;
// b=2".
std::string BuildForwardedCookies(const HeaderList& responseHeaders) {
    std::string header;
    for (const std::string& value : GetHeaderValues(responseHeaders, "set-cookie")) {
        const std::string cookie = Trim(value.substr(0, value.find(';')));
        if (cookie.empty())
            continue;
        if (!header.empty())
            header += "; ";
        header += cookie;
    }
    return header;
}

} // namespace HTTP
