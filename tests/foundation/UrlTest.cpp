/*
 * Checks the free URL helpers: CombineUrl resolving links against a page address, the scheme
 * tests, and the image-name checks whose result also names a local file.
 */
#include "foundation/Url.h"

#include <gtest/gtest.h>

namespace {

// Path links drop the base's query and fragment. "?x=2" swaps only the query and "#frag" swaps
// only the fragment. "../" beyond the root stops at it. Links carrying any scheme, mailto
// included, come back unchanged in their own case.
TEST(Url, CombinesAgainstABase) {
    const std::string base = "http://example.com/dir/sub/page.html?q=1#top";
    struct Case {
        const char* link;
        const char* result;
    } cases[] = {
        {"images/x.gif", "http://example.com/dir/sub/images/x.gif"},
        {"/root.html", "http://example.com/root.html"},
        {"../up.html", "http://example.com/dir/up.html"},
        {"../../../../up.html", "http://example.com/up.html"},
        {"./same.html?a=b#c", "http://example.com/dir/sub/same.html?a=b#c"},
        {"//other.org/p", "http://other.org/p"},
        {"?x=2", "http://example.com/dir/sub/page.html?x=2"},
        {"#frag", "http://example.com/dir/sub/page.html?q=1#frag"},
        {"", "http://example.com/dir/sub/page.html?q=1"},
        {"HTTP://Upper.example/x", "HTTP://Upper.example/x"},
        {"https://s.example/", "https://s.example/"},
        {"mailto:me@example.com", "mailto:me@example.com"},
        {"sub/", "http://example.com/dir/sub/sub/"},
        {"..", "http://example.com/dir/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombineUrl(base, c.link), c.result) << c.link;
    // A base with no path combines as if its path were "/", and a query on such a base is dropped.
    EXPECT_EQ(CombineUrl("http://example.com", "a.html"), "http://example.com/a.html");
    EXPECT_EQ(CombineUrl("http://example.com?x", "a.html"), "http://example.com/a.html");
    // no usable base: the link stays
    EXPECT_EQ(CombineUrl("", "a.html"), "a.html");
    EXPECT_EQ(CombineUrl("not a url", "a.html"), "a.html");
    EXPECT_EQ(CombineUrl("javascript:alert(1)//", "a.html"), "a.html");
    EXPECT_EQ(CombineUrl("C:\\feeds\\x.xml", "a.html"), "a.html");
}

TEST(Url, SchemeHelpers) {
    EXPECT_TRUE(StartsWithHttp("http://x"));
    EXPECT_TRUE(StartsWithHttp("HTTPS://x"));
    EXPECT_FALSE(StartsWithHttp("htt"));
    EXPECT_FALSE(StartsWithHttp("ftp://x"));
    EXPECT_EQ(EnsureUrlScheme("example.com/feed"), "http://example.com/feed");
    EXPECT_EQ(EnsureUrlScheme("Http://example.com"), "Http://example.com");
    EXPECT_EQ(EnsureUrlScheme("ftp://example.com/f"), "ftp://example.com/f");
    EXPECT_EQ(EnsureUrlScheme("localhost:8080/x"), "http://localhost:8080/x");
}

TEST(Url, ImageNames) {
    // Only the final extension counts, a query after it is ignored, and matching is
    // case-sensitive: ".GIF" alone is refused while "a.GIF.gif" passes.
    EXPECT_TRUE(IsImageUrl("http://x/a.GIF.gif"));
    EXPECT_TRUE(IsImageUrl("http://x/a.jpeg?s=1"));
    EXPECT_FALSE(IsImageUrl("http://x/a.GIF"));
    EXPECT_FALSE(IsImageUrl("http://x/a.html"));
    // Gives the last path segment only for a URL with an image extension; a bare name without a
    // scheme gives empty.
    EXPECT_EQ(ImageFileName("http://x/dir/a.png"), "a.png");
    EXPECT_EQ(ImageFileName("a.png"), "");
    EXPECT_EQ(ImageFileName("http://x/dir/a.html"), "");
    // the name also names a local copy: it cannot climb out of its folder
    EXPECT_EQ(ImageFileName("http://x/..\\..\\win.ini.gif"), "win.ini.gif");
    // A final ".." segment or a drive-style colon in the name yields empty, while the backslash
    // segments above are reduced to the last name.
    EXPECT_EQ(ImageFileName("http://x/a.gif/.."), "");
    EXPECT_EQ(ImageFileName("http://x/C:evil.gif"), "");
}

} // namespace
