// Splitting URLs into their parts, and resolving the references a redirect or a page gives.
#include "foundation/UrlParts.h"

#include <gtest/gtest.h>

// Each row gives the scheme number and the explicit or default port Crack must report. http is 3
// with port 80, https is 4 with 443, and ftp is 1 with 21.
TEST(UrlParts, CrackTable) {
    struct Case {
        const char* url;
        int scheme;
        int port;
        const char* host;
        const char* path;
        const char* user;
        const char* password;
        const char* extra;
    };
    // The scheme is matched without case, while the host keeps its case. Only the first colon in
    // the user info splits, so "pa:ss" is the whole password. A missing path becomes "/". A '?' or
    // '#' ends the host even without a slash and starts the extra info. An empty port falls back
    // to the default. IPv6 hosts keep their brackets, and percent escapes are not decoded.
    const Case cases[] = {
        {"http://example.com/feed.xml", 3, 80, "example.com", "/feed.xml", "", "", ""},
        {"https://example.com:8443/a/b?x=1#top", 4, 8443, "example.com", "/a/b", "", "",
         "?x=1#top"},
        {"HTTPS://Example.com", 4, 443, "Example.com", "/", "", "", ""},
        {"http://user:pa:ss@host:81/p", 3, 81, "host", "/p", "user", "pa:ss", ""},
        {"http://user@host/", 3, 80, "host", "/", "user", "", ""},
        {"http://host?q=a/b", 3, 80, "host", "/", "", "", "?q=a/b"},
        {"http://host#frag", 3, 80, "host", "/", "", "", "#frag"},
        {"http://[::1]:8080/x", 3, 8080, "[::1]", "/x", "", "", ""},
        {"ftp://files.example.org/pub/", 1, 21, "files.example.org", "/pub/", "", "", ""},
        {"http://host:/x", 3, 80, "host", "/x", "", "", ""},
        {"http://h/%7Euser/a%20b", 3, 80, "h", "/%7Euser/a%20b", "", "", ""},
    };
    for (const auto& c : cases) {
        CUrlParts parts;
        ASSERT_TRUE(parts.Crack(c.url)) << c.url;
        // GetUrl returns the input text unchanged.
        EXPECT_EQ(parts.GetUrl(), c.url);
        EXPECT_EQ(parts.GetScheme(), c.scheme) << c.url;
        EXPECT_EQ(parts.GetPort(), c.port) << c.url;
        EXPECT_EQ(parts.GetHost(), c.host) << c.url;
        EXPECT_EQ(parts.GetPath(), c.path) << c.url;
        EXPECT_EQ(parts.GetUserName(), c.user) << c.url;
        EXPECT_EQ(parts.GetPassword(), c.password) << c.url;
        EXPECT_EQ(parts.GetExtraInfo(), c.extra) << c.url;
    }
}

// A failed Crack leaves IsValid false and every part zero or empty, while GetUrl still returns the
// input. Refused inputs include: no scheme, an unknown scheme, a scheme not at the start, no host,
// a single slash, an unclosed '[', and a port that is out of range, non-numeric or negative.
TEST(UrlParts, UnsplittableUrlsLeaveEveryPartEmpty) {
    for (const char* url : {"", "example.com/feed", "/relative", "mailto:a@b", "gopher://x/",
                            "http://", "http:/x", "http://host:99999/", "http://host:8o/",
                            "http://[::1/", "1http://x/", "http://host:-1/"}) {
        CUrlParts parts;
        EXPECT_FALSE(parts.Crack(url)) << url;
        EXPECT_FALSE(parts.IsValid());
        EXPECT_EQ(parts.GetScheme(), 0) << url;
        EXPECT_EQ(parts.GetPort(), 0) << url;
        EXPECT_EQ(parts.GetHost(), "") << url;
        EXPECT_EQ(parts.GetPath(), "") << url;
        EXPECT_EQ(parts.GetExtraInfo(), "") << url;
        EXPECT_EQ(parts.GetUrl(), url);
    }
}

// Each part comes back whole at these lengths: a 300-character host, a 1501-character path, a
// 2001-character query and a 100-character user name.
TEST(UrlParts, LongPartsAreKeptWhole) {
    const std::string host(300, 'h');
    const std::string path = "/" + std::string(1500, 'p');
    const std::string query = "?" + std::string(2000, 'q');
    const std::string user(100, 'u');
    CUrlParts parts;
    ASSERT_TRUE(parts.Crack("http://" + user + ":pw@" + host + path + query));
    EXPECT_EQ(parts.GetHost(), host);
    EXPECT_EQ(parts.GetPath(), path);
    EXPECT_EQ(parts.GetExtraInfo(), query);
    EXPECT_EQ(parts.GetUserName(), user);
}

// The base path is /b/c/d;p. A relative path replaces its last segment, and each '..' climbs one
// segment but never above the root. "?y" keeps the path and swaps the query, "#s" keeps path and
// query, and an empty reference drops only the fragment. Surrounding spaces are trimmed first.
TEST(UrlParts, ResolveTable) {
    const std::string base = "http://a.example/b/c/d;p?q#f";
    struct Case {
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"https://other.example/x", "https://other.example/x"},
        {"//cdn.example/y", "http://cdn.example/y"},
        {"/root", "http://a.example/root"},
        {"g", "http://a.example/b/c/g"},
        {"./g", "http://a.example/b/c/g"},
        {"g/", "http://a.example/b/c/g/"},
        {"../g", "http://a.example/b/g"},
        {"../../../g", "http://a.example/g"},
        {"g?y#s", "http://a.example/b/c/g?y#s"},
        {"?y", "http://a.example/b/c/d;p?y"},
        {"#s", "http://a.example/b/c/d;p?q#s"},
        {"", "http://a.example/b/c/d;p?q"},
        {"  /spaced  ", "http://a.example/spaced"},
        {".", "http://a.example/b/c/"},
        {"..", "http://a.example/b/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUrlParts::Resolve(base, c.reference), c.expected) << c.reference;

    // User info and port in the base carry into the result, and a base with no path resolves
    // "feed" to /feed.
    EXPECT_EQ(CUrlParts::Resolve("http://user:pw@host:8080", "feed"),
              "http://user:pw@host:8080/feed");
    // An unparseable base gives an empty string for a relative reference, but an absolute
    // reference is returned as given.
    EXPECT_EQ(CUrlParts::Resolve("not a url", "feed"), "");
    EXPECT_EQ(CUrlParts::Resolve("not a url", "http://x/"), "http://x/");
}
