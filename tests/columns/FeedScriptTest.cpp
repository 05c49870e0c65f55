// Hostile feeds from outside: script in item HTML and in the feed's addresses, carried by
// every feed form (RSS escaped, RSS CDATA, content:encoded, Atom 1.0 and 0.3 content, Atom
// summaries), with and without a channel link, through the RSS column's local-file update
// and the plug-in column's merge. Nothing that could run script reaches an item.
#include "columns/FeedItem.h"
#include "columns/FeedParser.h"
#include "columns/FeedUpdate.h"
#include "columns/PluginColumn.h"
#include "columns/RssColumn.h"
#include "columns/UpdateResult.h"
#include "tests/support/HostileHtml.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using TestSupport::FindScript;
using TestSupport::HostileVectors;

const char* const kChannelLink = "http://example.com/news/";

// Escaped for XML text; control characters as numeric references, which the feed reader
// decodes as the characters themselves.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += "&#" + std::to_string(u) + ";";
        else
            out += c;
    }
    return out;
}

// Raw control characters have no place in an XML document, and a CDATA section cannot hold
// its own end: such markup goes only into the escaped forms.
bool CDataCarries(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return text.find("]]>") == std::string::npos;
}

std::string CData(const std::string& text) {
    return "<![CDATA[" + text + "]]>";
}

struct FeedForm {
    const char* name;
    bool atom;
    bool cdata;
    // One item (entry) element carrying the markup.
    std::function<std::string(const std::string& title, const std::string& markup)> item;
};

const std::vector<FeedForm>& Forms() {
    static const std::vector<FeedForm> kForms = {
        {"rss escaped description", false, false,
         [](const std::string& t, const std::string& m) {
             return "<item><title>" + t + "</title><description>" + Escaped(m) +
                    "</description></item>";
         }},
        {"rss CDATA description", false, true,
         [](const std::string& t, const std::string& m) {
             return "<item><title>" + t + "</title><description>" + CData(m) +
                    "</description></item>";
         }},
        {"rss CDATA content:encoded", false, true,
         [](const std::string& t, const std::string& m) {
             return "<item><title>" + t +
                    "</title><description>plain</description>"
                    "<content:encoded>" +
                    CData(m) + "</content:encoded></item>";
         }},
        {"atom html content", true, false,
         [](const std::string& t, const std::string& m) {
             return "<entry><title>" + t + "</title><content type=\"html\">" + Escaped(m) +
                    "</content></entry>";
         }},
        {"atom 0.3 escaped content", true, false,
         [](const std::string& t, const std::string& m) {
             return "<entry><title>" + t +
                    "</title><content type=\"text/html\" "
                    "mode=\"escaped\">" +
                    Escaped(m) + "</content></entry>";
         }},
        {"atom CDATA summary", true, true,
         [](const std::string& t, const std::string& m) {
             return "<entry><title>" + t + "</title><summary type=\"html\">" + CData(m) +
                    "</summary></entry>";
         }},
    };
    return kForms;
}

// One feed of the form holding every vector it can carry, titled by its number.
std::string BuildFeed(const FeedForm& form, bool withLink,
                      std::map<std::string, std::string>& byTitle) {
    std::string text = "<?xml version=\"1.0\"?>";
    if (form.atom) {
        text += "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Hostile</title>";
        if (withLink)
            text += std::string("<link rel=\"alternate\" href=\"") + kChannelLink + "\"/>";
    } else {
        text += "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">"
                "<channel><title>Hostile</title>";
        if (withLink)
            text += std::string("<link>") + kChannelLink + "</link>";
    }
    int n = 0;
    for (const auto& v : HostileVectors()) {
        const std::string markup = std::string("<p>before</p>") + v.markup;
        ++n;
        if (form.cdata && !CDataCarries(markup))
            continue;
        const std::string title = "v" + std::to_string(n);
        byTitle[title] = markup;
        text += form.item(title, markup);
    }
    text += form.atom ? "</feed>" : "</channel></rss>";
    return text;
}

void CheckItems(const std::vector<CItemRef>& items,
                const std::map<std::string, std::string>& byTitle, const std::string& route) {
    ASSERT_EQ(items.size(), byTitle.size()) << route;
    for (const CItemRef& item : items) {
        const auto found = byTitle.find(item->GetTitle());
        ASSERT_NE(found, byTitle.end()) << route << ": " << item->GetTitle();
        const std::string& content = item->GetContent();
        EXPECT_EQ(FindScript(content), "") << route << ": " << found->second << " -> " << content;
        EXPECT_NE(content.find("before"), std::string::npos) << route << ": " << found->second;
        // The addresses the views put into hrefs.
        EXPECT_EQ(FindScript("<a href=\"" + item->GetLink() + "\">x</a>"), "") << route;
    }
}

// A local-file column reads its file on its job; the test waits for the job to finish.
void UpdateAndWait(CRssColumn& rss) {
    rss.Update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rss.GetUpdateState() != CColumn::DONE && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class FeedScript : public ::testing::TestWithParam<bool> {};

TEST_P(FeedScript, HostileItemHtmlLosesItsScriptOnEveryRoute) {
    const bool withLink = GetParam();
    TestSupport::TempDir dir;
    for (const FeedForm& form : Forms()) {
        std::map<std::string, std::string> byTitle;
        const std::string feed = BuildFeed(form, withLink, byTitle);
        const std::string route =
            std::string(form.name) + (withLink ? ", channel link" : ", no link");

        // The parse and the cleaning step the columns run.
        CFeedChannel channel;
        std::string encoding;
        ASSERT_TRUE(ParseFeed(channel, encoding, feed)) << route;
        EXPECT_EQ(channel.GetLink(), withLink ? kChannelLink : "");
        ResolveChannelAddresses(channel);
        CheckItems(channel.GetItems(), byTitle, "parse: " + route);

        CPluginColumn plugin;
        ASSERT_EQ(plugin.MergeFeed(feed), ResultOk) << route;
        CheckItems(plugin.GetItems(), byTitle, "plug-in column: " + route);

        const std::string path = dir.File("hostile.xml");
        ASSERT_TRUE(TestSupport::WriteFile(path, feed));
        CRssColumn rss;
        rss.SetLocalFile(true);
        rss.SetUrl(path);
        UpdateAndWait(rss);
        ASSERT_EQ(rss.GetLastResult(), ResultOk) << route;
        CheckItems(rss.GetItems(), byTitle, "rss column: " + route);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutChannelLink, FeedScript, ::testing::Bool());

// Markup written into the feed unescaped (Atom xhtml content, RSS description with child
// elements) comes back through the XML writer. Only well-formed vectors can be carried so; each
// goes in a feed of its own.
TEST(FeedScriptInline, MarkupStandingInTheDocumentLosesItsScript) {
    int carried = 0;
    for (const auto& v : HostileVectors()) {
        const std::string markup = std::string("<p>before</p>") + v.markup;
        const std::string feeds[] = {
            "<feed><title>T</title><entry><title>e</title><content type=\"xhtml\">"
            "<div xmlns=\"http://www.w3.org/1999/xhtml\">" +
                markup + "</div></content></entry></feed>",
            "<rss><channel><title>T</title><item><title>i</title><description>" + markup +
                "</description></item></channel></rss>",
        };
        for (const std::string& feed : feeds) {
            CPluginColumn plugin;
            if (plugin.MergeFeed(feed) != ResultOk)
                continue; // not well-formed XML
            ++carried;
            ASSERT_EQ(plugin.GetItems().size(), 1u) << markup;
            EXPECT_EQ(FindScript(plugin.GetItems()[0]->GetContent()), "")
                << markup << " -> " << plugin.GetItems()[0]->GetContent();
        }
    }
    EXPECT_GT(carried, 100);
}

// The RSS column repairs the charset of a KOI8-R, ISO-8859-2 or Latin-1 document after the
// filter has run: a letter that the repair turns into a blank must not open a script scheme
// then.
TEST(FeedScriptCharset, RepairAfterTheFilterOpensNoScheme) {
    TestSupport::TempDir dir;
    for (const char* encoding : {"koi8-r", "iso-8859-2", "iso-8859-1"}) {
        std::string feed = std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
                           "\"?><rss><channel><title>T</title>";
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const std::string markup = "<a href=\"" + std::string(1, static_cast<char>(byte)) +
                                       "javascript:alert(1)\" style=\"width:e" +
                                       std::string(1, static_cast<char>(byte)) +
                                       "xpression(1)\">x</a>";
            feed += "<item><title>b" + std::to_string(byte) + "</title><description>" +
                    Escaped(markup) + "</description></item>";
        }
        feed += "</channel></rss>";
        const std::string path = dir.File("charset.xml");
        ASSERT_TRUE(TestSupport::WriteFile(path, feed));
        CRssColumn rss;
        rss.SetLocalFile(true);
        rss.SetUrl(path);
        UpdateAndWait(rss);
        ASSERT_EQ(rss.GetLastResult(), ResultOk) << encoding;
        ASSERT_EQ(rss.GetItems().size(), 128u) << encoding;
        for (const CItemRef& item : rss.GetItems())
            EXPECT_EQ(FindScript(item->GetContent()), "")
                << encoding << " " << item->GetTitle() << ": " << item->GetContent();
    }
}

// Addresses that would run script once a view puts them into an href.
const char* const kHostileAddresses[] = {
    "javascript:alert(1)",
    " JavaScript:alert(1)",
    "&#106;avascript:alert(1)",
    "java&#x09;script:alert(1)",
    "\xC2\xA0javascript:alert(1)",
    "\xE3\x80\x80javascript:alert(1)",
    "\xEF\xBD\x8A"
    "avascript:alert(1)",
    "vbscript:msgbox(1)",
    "data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;",
    "&#x20;data:text/html;base64,PHNjcmlwdD4=",
};

std::string RssWithAddresses(const std::string& a) {
    return "<rss version=\"2.0\" xmlns:wfw=\"http://wellformedweb.org/CommentAPI/\"><channel>"
           "<title>T</title><link>" +
           a +
           "</link>"
           "<image><url>" +
           a +
           "</url><title>i</title></image>"
           "<item><title>own</title><link>" +
           a + "</link><comments>" + a +
           "</comments>"
           "<wfw:comment>" +
           a + "</wfw:comment><guid>" + a +
           "</guid>"
           "<enclosure url=\"" +
           a +
           "\" length=\"1\" type=\"audio/mpeg\"/>"
           "<enclosure url=\"http://example.com/a.mp3\" length=\"2\" type=\"audio/mpeg\"/>"
           "<description>x</description></item>"
           "<item><title>inherits</title><description>y</description></item>"
           "</channel></rss>";
}

TEST(FeedScriptAddresses, ItemAndChannelAddressesNeverCarryAScriptScheme) {
    for (const char* address : kHostileAddresses) {
        CFeedChannel channel;
        std::string encoding;
        ASSERT_TRUE(ParseFeed(channel, encoding, RssWithAddresses(address))) << address;
        EXPECT_EQ(channel.GetLink(), "") << address;
        EXPECT_EQ(channel.GetImageUrl(), "") << address;
        ASSERT_EQ(channel.GetItems().size(), 2u) << address;
        const CItemRef& own = channel.GetItems()[0];
        EXPECT_EQ(own->GetLink(), "") << address;
        EXPECT_EQ(own->GetComments(), "") << address;
        EXPECT_EQ(own->GetReply(), "") << address;
        EXPECT_EQ(own->GetGuid(), "") << address;
        ASSERT_EQ(own->GetEnclosures().size(), 1u) << address;
        EXPECT_EQ(own->GetEnclosures()[0].GetUrl(), "http://example.com/a.mp3");
        // The item without a link does not inherit the channel's script.
        EXPECT_EQ(channel.GetItems()[1]->GetLink(), "") << address;

        const std::string atom = std::string("<feed><title>T</title><link href=\"") + address +
                                 "\"/><entry><title>e</title><link rel=\"alternate\" href=\"" +
                                 address +
                                 "\"/><link rel=\"related\" href=\"http://x/\"/>"
                                 "<content type=\"html\">x</content></entry></feed>";
        ASSERT_TRUE(ParseFeed(channel, encoding, atom)) << address;
        EXPECT_EQ(channel.GetLink(), "") << address;
        ASSERT_EQ(channel.GetItems().size(), 1u);
        EXPECT_EQ(channel.GetItems()[0]->GetLink(), "") << address;
    }
}

TEST(FeedScriptAddresses, OrdinaryAddressesStay) {
    CFeedChannel channel;
    std::string encoding;
    const std::string a = "http://example.com/javascript:notes?data:x";
    ASSERT_TRUE(ParseFeed(channel, encoding, RssWithAddresses(a)));
    EXPECT_EQ(channel.GetLink(), a);
    EXPECT_EQ(channel.GetImageUrl(), a);
    const CItemRef& own = channel.GetItems()[0];
    EXPECT_EQ(own->GetLink(), a);
    EXPECT_EQ(own->GetComments(), a);
    EXPECT_EQ(own->GetReply(), a);
    EXPECT_EQ(own->GetGuid(), a);
    EXPECT_EQ(own->GetEnclosures().size(), 2u);
    EXPECT_EQ(channel.GetItems()[1]->GetLink(), a);

    // A channel image may come inline; a guid that is no address is kept as it is.
    ASSERT_TRUE(ParseFeed(channel, encoding,
                          "<rss><channel><title>T</title><image><url>data:image/png;base64,AA"
                          "</url></image><item><title>t</title><guid isPermaLink=\"false\">"
                          "tag:example.com,2004:1</guid></item></channel></rss>"));
    EXPECT_EQ(channel.GetImageUrl(), "data:image/png;base64,AA");
    EXPECT_EQ(channel.GetItems()[0]->GetGuid(), "tag:example.com,2004:1");
}

} // namespace
