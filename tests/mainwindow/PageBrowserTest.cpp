// Proof in a real browser that no feed value put into the preview or the newspaper page runs
// script: every vector of the hostile table goes into every place a feed fills (titles,
// addresses, content, comments, enclosures, the channel's link and image), once straight into
// the items and once through the feed parser; the built pages, inside the program's own
// twopanel.html and onepanel.html, are loaded in headless Chromium and the document read back.
// A control page shows that the harness notices script that runs. Screenshots of an ordinary
// preview and newspaper page go to screenshots/ for review. Skipped without Chromium.
#include "tests/support/Chromium.h"
#include "tests/support/HostileHtml.h"
#include "tests/support/TestSupport.h"

#include "columns/FeedItem.h"
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "foundation/XmlTextTools.h"
#include "mainwindow/NewspaperPage.h"
#include "mainwindow/PreviewPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

#ifndef _WIN32

// Trusted script of the test page: whatever a vector manages to call marks the document.
const char* const kWatch = "<script>function gpRan(what){var e=document.documentElement;"
                           "e.setAttribute('data-ran',(e.getAttribute('data-ran')||'')+what+';');}"
                           "window.alert=function(){gpRan('alert');};window.confirm=window.alert;"
                           "window.prompt=window.alert;</script>";

std::string DataFile(const std::string& name) {
    return TestSupport::ReadFile(std::string(GP_SOURCE_DIR) + "/data/" + name);
}

// The program's page with the watch in its head and the built text as its body.
std::string Shell(const std::string& pageFile, const std::string& body, bool watch) {
    std::string page = DataFile(pageFile);
    const std::size_t head = page.find("<head>");
    const std::size_t bodyAt = page.find("<body>");
    const std::size_t bodyEnd = page.find("</body>");
    if (head == std::string::npos || bodyAt == std::string::npos || bodyEnd == std::string::npos)
        return std::string();
    std::string out = page.substr(0, head + 6);
    out += "<meta charset=\"utf-8\">";
    if (watch)
        out += kWatch;
    out += page.substr(head + 6, bodyAt + 6 - (head + 6));
    out += body;
    out += "<div id=\"gp-end\">end</div>";
    out += page.substr(bodyEnd);
    return out;
}

CItemRef ItemOf(const std::string& v) {
    CItemRef item = MakeItem();
    item->SetTitle(v);
    item->SetLink(v);
    item->SetGuid(v);
    item->SetDescription(v);
    item->SetComments(v);
    item->SetReply(v);
    item->SetAuthor(v);
    item->AddEnclosure(CEnclosure(v, 1, v));
    return item;
}

// One RSS document holding the vector in every field the parser reads.
std::string FeedOf(const std::string& v) {
    const std::string x = XML::EscapeXmlAttribute(v);
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + x + "</title><link>" +
           x + "</link><image><url>" + x + "</url><title>" + x + "</title></image><item><title>" +
           x + "</title><link>" + x + "</link><description>" + x + "</description><comments>" + x +
           "</comments><guid>" + x + "</guid><enclosure url=\"" + x + "\" length=\"1\" type=\"" +
           x + "\"/></item></channel></rss>";
}

struct Built {
    std::string preview;
    std::string newspaperBody;
};

Built BuildHostilePages() {
    const std::string templ = DataFile("Theme/rssitem.templ");
    std::vector<std::unique_ptr<CRssColumn>> columns;
    Built built;
    int n = 0;
    for (const auto& vector : TestSupport::HostileVectors()) {
        const std::string v = vector.markup;
        ++n;
        // Straight into the item and the column.
        auto column = std::make_unique<CRssColumn>();
        CFeedChannel channel;
        channel.SetLink(v);
        channel.SetImageUrl(v);
        channel.SetImageTitle(v);
        channel.SetTitle(v);
        column->SetChannel(channel);
        column->SetTitle(v);
        column->SetOutputPattern("<a href={item.link}>{item.title}</a><div>{item.description}"
                                 "</div>{item.comment}{rss.image}{item.author}{item.guid}");
        CItemRef item = ItemOf(v);
        column->AddItem(item);
        CPreviewPage page;
        if (BuildPreviewPage(templ, *column, *item, CPreviewTexts(), page))
            built.preview += "<div id=\"p" + std::to_string(n) + "\">" + page.html + "</div>\n";
        columns.push_back(std::move(column));

        // Through the parser, as a feed brings it.
        CFeedChannel parsed;
        std::string encoding;
        if (ParseFeed(parsed, encoding, FeedOf(v), 3)) {
            ResolveChannelAddresses(parsed);
            auto feedColumn = std::make_unique<CRssColumn>();
            feedColumn->SetTitle(parsed.GetTitle());
            feedColumn->SetOutputPattern("{item.title}{item.description}{item.link}");
            for (const CItemRef& i : parsed.GetItems())
                feedColumn->AddItem(i);
            CFeedChannel header;
            header.CopyHeaderFrom(parsed);
            feedColumn->SetChannel(header);
            for (const CItemRef& i : parsed.GetItems()) {
                if (BuildPreviewPage(templ, *feedColumn, *i, CPreviewTexts(), page))
                    built.preview +=
                        "<div id=\"f" + std::to_string(n) + "\">" + page.html + "</div>\n";
            }
            columns.push_back(std::move(feedColumn));
        }
    }
    std::vector<CTreeEntry*> shown;
    for (const auto& c : columns)
        shown.push_back(c.get());
    CNewspaperOptions options;
    options.background = "#fff onload=alert(1)";
    built.newspaperBody = BuildNewspaperPage(shown, options, CNewspaperTexts());
    return built;
}

// strict: also read the body with the script checker. The newspaper's items come through
// their column's own pattern, whose links the output template writes as relative addresses
// when they open with no scheme (harmless text like "<meta ... url=javascript:...>" that the
// checker, reading any "javascript:", refuses), so there only what ran is checked.
void ExpectNoScriptRan(const std::string& chromium, const std::string& file, bool strict) {
    const std::string dom = TestSupport::ChromiumDumpDom(chromium, file);
    ASSERT_NE(dom.find("<html"), std::string::npos) << file;
    EXPECT_EQ(dom.find("data-ran="), std::string::npos) << file << "\n" << dom.substr(0, 600);
    EXPECT_NE(dom.find("id=\"gp-end\""), std::string::npos) << file;
    std::size_t body = dom.find("<body");
    if (body != std::string::npos)
        body = dom.find('>', body);
    const std::size_t end = dom.find("<div id=\"gp-end\"");
    ASSERT_TRUE(body != std::string::npos && end != std::string::npos && body < end);
    if (!strict)
        return;
    // Our own reply link is the one script the preview carries.
    std::string part = dom.substr(body, end - body);
    for (std::size_t at;
         (at = part.find("onclick=\"window.external.postComment()\"")) != std::string::npos;)
        part.erase(at, 40);
    EXPECT_EQ(TestSupport::FindScript(part), "") << file;
}

TEST(PageBrowser, NoFeedValueRunsScriptInPreviewOrNewspaper) {
    const std::string chromium = TestSupport::FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    TestSupport::TempDir dir;

    // Control: the harness notices script in the same shell.
    const std::string control = dir.File("control.html");
    ASSERT_TRUE(TestSupport::WriteFile(
        control, Shell("Theme/twopanel.html", "<img src=x onerror=alert(1)>", true)));
    const std::string controlDom = TestSupport::ChromiumDumpDom(chromium, control);
    if (controlDom.find("<html") == std::string::npos)
        GTEST_SKIP() << "chromium did not render a page here";
    ASSERT_NE(controlDom.find("data-ran="), std::string::npos);

    const Built built = BuildHostilePages();
    ASSERT_NE(built.preview.find("id=\"f"), std::string::npos); // parsed feeds reached it
    const std::string preview = dir.File("preview.html");
    ASSERT_TRUE(TestSupport::WriteFile(preview, Shell("Theme/twopanel.html", built.preview, true)));
    ExpectNoScriptRan(chromium, preview, true);

    const std::string newspaper = dir.File("newspaper.html");
    ASSERT_TRUE(
        TestSupport::WriteFile(newspaper, Shell("Theme/onepanel.html", built.newspaperBody, true)));
    ExpectNoScriptRan(chromium, newspaper, false);
}

TEST(PageBrowser, ScreenshotsForReview) {
    const std::string chromium = TestSupport::FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    std::string feed;
    ASSERT_FALSE((feed = TestSupport::ReadFile(TestSupport::DataPath("feeds/rss20.xml"))).empty());
    CFeedChannel parsed;
    std::string encoding;
    ASSERT_TRUE(ParseFeed(parsed, encoding, feed, 3));
    ResolveChannelAddresses(parsed);
    ASSERT_FALSE(parsed.GetItems().empty());
    CRssColumn column;
    column.SetTitle(parsed.GetTitle().empty() ? "Feed" : parsed.GetTitle());
    column.SetOutputPattern("<h3><a href={item.link}>{item.title}</a></h3>{item.description}"
                            "<br>{item.date} {item.comment}");
    for (const CItemRef& i : parsed.GetItems())
        column.AddItem(i);
    CFeedChannel header;
    header.CopyHeaderFrom(parsed);
    column.SetChannel(header);

    CPreviewPage page;
    ASSERT_TRUE(BuildPreviewPage(DataFile("Theme/rssitem.templ"), column, *parsed.GetItems()[0],
                                 CPreviewTexts(), page));
    ::mkdir("screenshots", 0755);
    TestSupport::TempDir dir;
    const std::string preview = dir.File("preview.html");
    ASSERT_TRUE(TestSupport::WriteFile(preview, Shell("Theme/twopanel.html", page.html, false)));
    TestSupport::ChromiumScreenshot(chromium, preview, "screenshots/preview-page.png", 700, 500);
    const std::string newspaper = dir.File("newspaper.html");
    ASSERT_TRUE(TestSupport::WriteFile(
        newspaper,
        Shell("Theme/onepanel.html",
              BuildNewspaperPage({&column}, CNewspaperOptions(), CNewspaperTexts()), false)));
    TestSupport::ChromiumScreenshot(chromium, newspaper, "screenshots/newspaper-page.png", 900,
                                    700);
}

#else

TEST(PageBrowser, NoFeedValueRunsScriptInPreviewOrNewspaper) {
    GTEST_SKIP() << "the browser check runs natively";
}

#endif

} // namespace
