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
#include "columns/OutputTemplate.h"
#include "columns/RssColumn.h"
#include "columns/SearchTemplate.h"
#include "columns/Settings.h"
#include "columns/WebColumn.h"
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

// A web column brought by a ".clm" file or a set: its output template (prologue, pattern and
// epilogue) writes the records it found, and whatever else it holds, into the newspaper page.
TEST(PageBrowser, OutputTemplatesRunNoScriptInTheNewspaper) {
    const std::string chromium = TestSupport::FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    std::vector<std::unique_ptr<CWebColumn>> columns;
    std::vector<CTreeEntry*> shown;
    for (const auto& vector : TestSupport::HostileVectors()) {
        auto column = std::make_unique<CWebColumn>();
        column->SetTitle("Web");
        column->SetUrl("http://web.example/");
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName("s");
        search->SetPattern("<li>{title}</li>", CWebColumn::kTemplateVersion);
        auto record = std::make_shared<CWebResult>();
        record->Values().push_back(CWebValue{"Record"});
        search->SetResults({record});
        column->AddSearchTemplate(std::move(search));
        auto output = std::make_unique<COutputTemplate>();
        output->SetPrologue(vector.markup);
        output->SetPattern(std::string("<p>{s.title}</p>") + vector.markup);
        output->SetEpilogue(vector.markup);
        column->AddOutputTemplate(std::move(output));
        shown.push_back(column.get());
        columns.push_back(std::move(column));
    }
    const std::string body = BuildNewspaperPage(shown, CNewspaperOptions(), CNewspaperTexts());
    ASSERT_NE(body.find("Record"), std::string::npos) << body.substr(0, 2000);
    TestSupport::TempDir dir;
    const std::string newspaper = dir.File("newspaper.html");
    ASSERT_TRUE(TestSupport::WriteFile(newspaper, Shell("Theme/onepanel.html", body, true)));
    ExpectNoScriptRan(chromium, newspaper, true);
}

// Trusted script at the end of the test page: for every link to the item's own address, is it
// the element a click at its middle reaches? One word per link: "own" or "covered".
const char* const kProbe =
    "<script>(function(){var out=[];var links=document.querySelectorAll('a[href$=\"/own\"]');"
    "for(var i=0;i<links.length;i++){var r=links[i].getBoundingClientRect();"
    "var e=document.elementFromPoint(r.left+r.width/2,r.top+r.height/2);"
    "out.push(e&&(e===links[i]||links[i].contains(e))?'own':'covered');}"
    "document.documentElement.setAttribute('data-probe',out.join(','));})();</script>";

std::string ProbeResult(const std::string& chromium, const std::string& file) {
    const std::string dom = TestSupport::ChromiumDumpDom(chromium, file);
    const std::size_t at = dom.find("data-probe=\"");
    if (at == std::string::npos)
        return "no probe";
    return dom.substr(at + 12, dom.find('"', at + 12) - at - 12);
}

// Item content that tries to lay itself over the item's own title: each vector in its own
// preview page and, one item after the other, in the newspaper. The item's title link stays
// the element at its own position.
TEST(PageBrowser, ItemContentCoversNothingOutsideItsBox) {
    const std::string chromium = TestSupport::FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed";
    const struct {
        const char* name;
        const char* content;
    } kVectors[] = {
        {"big padded link",
         "<a href=\"http://cover.example/\" style=\"font-size:12em; padding:12em; "
         "background:black; color:white\">Click</a>"},
        {"padded link", "<a href=\"http://cover.example/\" style=\"padding:12em; "
                        "background:black\">Click</a>"},
        {"top border", "<span style=\"border-top:200px solid black\">x</span>"},
        {"short line", "<div style=\"line-height:1px\"><a href=\"http://cover.example/\" "
                       "style=\"font-size:12em; background:black\">x</a></div>"},
        {"short font line", "<div style=\"font:12em/1px serif\"><a href=\"http://cover.example/\" "
                            "style=\"background:black\">x</a></div>"},
    };
    const std::string templ = DataFile("Theme/rssitem.templ");
    TestSupport::TempDir dir;
    CRssColumn column;
    column.SetTitle("Feed");
    CFeedChannel channel;
    channel.SetLink("http://feed.example/");
    column.SetChannel(channel);
    column.SetOutputPattern("<div><a href={item.link}>{item.title}</a></div>"
                            "<div>{item.description}</div>");
    int n = 0;
    for (const auto& v : kVectors) {
        CItemRef item = MakeItem();
        item->SetTitle(std::string("Title ") + v.name);
        item->SetLink("http://item.example/" + std::to_string(n++) + "/own");
        item->SetDescription(v.content);
        column.AddItem(item);
        CPreviewPage page;
        ASSERT_TRUE(BuildPreviewPage(templ, column, *item, CPreviewTexts(), page));
        const std::string file = dir.File("preview" + std::to_string(n) + ".html");
        ASSERT_TRUE(
            TestSupport::WriteFile(file, Shell("Theme/twopanel.html", page.html + kProbe, false)));
        EXPECT_EQ(ProbeResult(chromium, file), "own") << v.name << " in the preview";
    }
    // The newspaper, one vector at a time, so that each item's title is in the window.
    for (const auto& v : kVectors) {
        CRssColumn single;
        single.SetTitle("Feed");
        single.SetChannel(channel);
        single.SetOutputPattern(column.GetPatternText());
        CItemRef item = MakeItem();
        item->SetTitle(std::string("Title ") + v.name);
        item->SetLink("http://item.example/own");
        item->SetDescription(v.content);
        single.AddItem(item);
        const std::string file = dir.File(std::string("newspaper.html"));
        ASSERT_TRUE(TestSupport::WriteFile(
            file,
            Shell("Theme/onepanel.html",
                  BuildNewspaperPage({&single}, CNewspaperOptions(), CNewspaperTexts()) + kProbe,
                  false)));
        EXPECT_EQ(ProbeResult(chromium, file), "own") << v.name << " in the newspaper";
    }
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
