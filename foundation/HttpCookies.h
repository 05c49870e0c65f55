#pragma once
// The cookies a reply sets: the jar a request keeps, and the "Cookie" header it forwards
// when it follows a redirect.
#include "foundation/HttpHeaders.h"

#include <string>
#include <utility>
#include <vector>

namespace HTTP {

using CookiePair = std::pair<std::string, std::string>;
using CookieSet = std::vector<CookiePair>;

// Splits the part of a "set-cookie" value before its first ";" into name/value pairs, each
// value running to the next "&" (blanks and ";" trimmed from its end).
CookieSet ParseCookie(const std::string& setCookieValue);

class CookieJar {
public:
    // Appends a set; with replace, first drops a stored set that shares a name with it.
    void Add(const CookieSet& set, bool replace = false);
    void Clear() { m_sets.clear(); }
    const std::vector<CookieSet>& Sets() const { return m_sets; }

private:
    std::vector<CookieSet> m_sets;
};

// The "Cookie" value that forwards a reply's "set-cookie" headers: each cookie's name=value
// (its attributes dropped), joined by "; ". Empty when the reply set none.
std::string BuildForwardedCookies(const HeaderList& responseHeaders);

} // namespace HTTP
