// Site icon file names: the host made safe as one file name in the icon cache.
#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "columns/WebColumn.h"

#include <gtest/gtest.h>

// Each host maps to one name in the cache folder: separators, colons and a leading dot become
// underscores, device names such as con, lpt1 or com9 get a leading underscore even when followed
// by a dot, and an empty host gives no name at all.
TEST(SiteIconName, HostsBecomeSafeFileNames) {
    struct Case {
        const char* host;
        const char* name;
    } const cases[] = {
        {"www.example.org", "www.example.org.ico"},
        {"127.0.0.1", "127.0.0.1.ico"},
        {"", ""},
        {"..", "_.ico"},
        {"..\\..\\windows\\system", "_._.__windows_system.ico"},
        {"a/b:c", "a_b_c.ico"},
        {".hidden", "_hidden.ico"},
        {"con", "_con.ico"},
        {"CON.example", "_CON.example.ico"},
        {"lpt1", "_lpt1.ico"},
        {"com9.org", "_com9.org.ico"},
        {"console.org", "console.org.ico"},
        {"nul.", "_nul.ico"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeIconFileName(c.host), c.name) << c.host;
}

// A local file has no host, so it gets neither a favicon name nor an icon path.
TEST(SiteIconName, ColumnsWithoutAWebAddressHaveNoIcon) {
    CRssColumn local;
    local.SetLocalFile(true);
    local.SetUrl("C:\\feeds\\local.xml");
    EXPECT_EQ(local.GetFaviconUrl(), "");
    EXPECT_EQ(local.GetIconPath(), "");
    CRssColumn web;
    web.SetUrl("http://news.example.org:8080/rss");
    // The port is dropped; only the host names the icon.
    EXPECT_EQ(web.GetFaviconUrl(), "news.example.org.ico");
}

TEST(SiteIconName, WebColumnsNameTheirIconAsRssColumnsDo) {
    for (const char* url : {"http://news.example.org:8080/page", "http://con/page",
                            "http://CON.example/list.html", "http://a%2fb/x"}) {
        CRssColumn rss;
        rss.SetUrl(url);
        CWebColumn web;
        web.SetUrl(url);
        EXPECT_EQ(web.GetFaviconUrl(), rss.GetFaviconUrl()) << url;
        EXPECT_EQ(web.GetIconPath(), rss.GetIconPath()) << url;
    }
    CWebColumn local;
    local.SetLocalFile(true);
    local.SetUrl("C:\\pages\\local.html");
    EXPECT_EQ(local.GetIconPath(), "");
}
