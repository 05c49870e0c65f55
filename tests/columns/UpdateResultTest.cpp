// Column results: the HTTP errors an update ends with, their messages, and cache names.
#include "columns/CachePaths.h"
#include "columns/ConnectionCheck.h"
#include "columns/FeedDiscovery.h"
#include "columns/UpdateResult.h"
#include "foundation/HttpExeption.h"

#include <gtest/gtest.h>

// Each row pairs an error code from the HTTP layer with the column result it must become. Some
// codes keep their value (1, 6 to 9, 164, 168 to 171). 2, 3 and 4 all become 3. 160 to 163 and 165
// move to other codes in the same range. 5, 0 and 166 fall back to 2.
TEST(UpdateResult, FromHttpErrors) {
    const struct {
        int http;
        std::int32_t result;
    } cases[] = {{1, 1},   {2, 3},     {3, 3},     {4, 3},     {6, 6},     {7, 7},     {8, 8},
                 {9, 9},   {160, 161}, {161, 162}, {162, 163}, {163, 165}, {164, 164}, {165, 160},
                 {166, 2}, {5, 2},     {0, 2},     {168, 168}, {169, 169}, {170, 170}, {171, 171}};
    // Streaming the input code names the row that failed, since the loop itself reports nothing.
    for (const auto& c : cases)
        EXPECT_EQ(ResultFromHttpError(c.http), c.result) << c.http;
}

// The HTML text breaks lines with <br> where the plain text uses \n. A result of 0 gives no text.
// Codes the table does not know, including negative ones, give the generic "Unknown Error".
TEST(UpdateResult, Texts) {
    EXPECT_EQ(UpdateErrorText(0), "");
    EXPECT_EQ(UpdateErrorText(161),
              "HTTP 404 Error. <br>You should unsubscribe from this feed or enter another url.");
    EXPECT_EQ(UpdateErrorPlainText(161),
              "HTTP 404 Error. \nYou should unsubscribe from this feed or enter another url.");
    EXPECT_EQ(UpdateErrorText(4), "Error parsing column data");
    EXPECT_EQ(UpdateErrorPlainText(5), "This is not rss column.\n The link to RSS file was "
                                       "autodiscovered\nNew link will be used in next update");
    EXPECT_EQ(UpdateErrorText(12345), "Unknown Error");
    EXPECT_EQ(UpdateErrorText(-1), "Unknown Error");
}

// Every failure the user can get has words: the item pane, the newspaper's status box and the
// tree's tool tip show this text, and an empty one read as no failure at all. A language table
// without the id keeps the built-in text.
TEST(UpdateResult, EveryFailureHasText) {
    // Raw values sit beside the named results, and -1 is among them, so a code that matches no
    // named constant must still produce words.
    const std::int32_t failures[] = {ResultNoConnection,
                                     ResultError,
                                     ResultOpenFailed,
                                     ResultParseError,
                                     ResultDiscovered,
                                     ResultTimeout,
                                     ResultAuthorization,
                                     ResultProxyAuthorization,
                                     ResultForbidden,
                                     ResultTooLarge,
                                     ResultNotFound,
                                     ResultGone,
                                     ResultInternalServer,
                                     ResultServerError,
                                     ResultBadRequest,
                                     ResultNoServer,
                                     ResultNotAvailable,
                                     10,
                                     159,
                                     168,
                                     ResultLoginElsewhere,
                                     ResultMovedKept,
                                     -1};
    // A source that answers every id with an empty string acts like a language table missing all
    // of them. Both the HTML and the plain form must then fall back to the built-in text.
    SetUpdateTextSource([](int) { return std::string(); });
    for (std::int32_t result : failures) {
        EXPECT_FALSE(UpdateErrorText(result).empty()) << result;
        EXPECT_FALSE(UpdateErrorPlainText(result).empty()) << result;
    }
    // The text source is global, so it is cleared here. The loop after this then checks the
    // built-in texts alone, and later tests do not inherit the empty source.
    SetUpdateTextSource(nullptr);
    for (std::int32_t result : failures)
        EXPECT_FALSE(UpdateErrorText(result).empty()) << result;
    EXPECT_EQ(UpdateErrorText(ResultTooLarge),
              "The download is too large to be read.<br>You should unsubscribe from this feed or "
              "enter another url.");
    // Success stays empty in both states of the source, so no failure text appears for it.
    EXPECT_EQ(UpdateErrorText(ResultOk), "");
}

// The messages are looked up in the language table by their ids first; a table without the
// id keeps the built-in text.
TEST(UpdateResult, TextsComeFromTheLanguageTableByTheirIds) {
    // These rows fix the language-table id each result looks up. 0 maps to id 0, and every other
    // listed code has its own id.
    const struct {
        std::int32_t result;
        int id;
    } ids[] = {{0, 0},     {1, 549},   {4, 552},   {9, 557},   {160, 558}, {161, 559},
               {162, 560}, {163, 561}, {164, 562}, {165, 564}, {166, 563}, {77, 565},
               {168, 572}, {169, 573}, {170, 574}, {171, 577}, {172, 587}};
    for (const auto& c : ids)
        EXPECT_EQ(UpdateErrorTextId(c.result), c.id) << c.result;

    // Only id 555 gets an answer here. ResultAuthorization must therefore look up 555 to pick it
    // up, while ResultTimeout gets an empty answer and keeps its built-in text.
    SetUpdateTextSource([](int id) {
        return id == 555 ? std::string("Ne avtorizovan.<br>Vvedite imya") : std::string();
    });
    EXPECT_EQ(UpdateErrorText(ResultAuthorization), "Ne avtorizovan.<br>Vvedite imya");
    // The <br> in the translated text becomes \n in the plain form, so the conversion applies to
    // table text as well as to built-in text.
    EXPECT_EQ(UpdateErrorPlainText(ResultAuthorization), "Ne avtorizovan.\nVvedite imya");
    EXPECT_EQ(UpdateErrorText(ResultTimeout), "Timeout error");
    EXPECT_EQ(UpdateErrorText(ResultOk), "");
    // Clearing the source brings back the built-in authorization message.
    SetUpdateTextSource(nullptr);
    EXPECT_EQ(UpdateErrorText(ResultAuthorization),
              "Authentication failed.<br> Open column properties and enter user name and login");
}

// Each name is the host and path, with '/' and '-' turned into '_', followed by "_<id>.xml". User
// info, port, query and a trailing slash add nothing to it. Text that does not parse as an address
// keeps only the "_7.xml" part.
TEST(CachePaths, Names) {
    SetCacheDataFolder("data");
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://example.com/feed/", "example.com_feed_7.xml"},
        {"https://example.com/a-b/rss.xml?x=1", "example.com_a_b_rss.xml_7.xml"},
        {"http://example.com", "example.com_7.xml"},
        {"http://user:pw@example.com:8080/f", "example.com_f_7.xml"},
        {"not a url", "_7.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeCacheName(c.url, 7), c.name) << c.url;
}

TEST(CachePaths, LongNamesStayWithinThePathLimit) {
    // A 100-character folder plus a 400-character path would not fit under kMaxPath. The name must
    // be shortened, yet it still ends with the id, so two columns on the same long address stay
    // apart.
    SetCacheDataFolder(std::string(100, 'd'));
    const std::string url = "http://example.com/" + std::string(400, 'p');
    const std::string a = MakeCacheName(url, 1);
    const std::string b = MakeCacheName(url, 2);
    EXPECT_LT(MakeCacheFilePath(a).size(), kMaxPath);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.substr(a.size() - 6), "_1.xml");
    SetCacheDataFolder(std::string(300, 'd')); // no room at all: the id still names it
    EXPECT_EQ(MakeCacheName(url, 3), "_3.xml");
    // A trailing backslash on the folder is dropped when it is stored.
    SetCacheDataFolder("data\\");
    EXPECT_EQ(GetCacheDataFolder(), "data");
}

// The rows show the rules. No address, or only 127/8 addresses, is offline. 169.254/16 never
// counts, even when privateOnline is set. 10/8 and 172.16 to 172.31 count only with privateOnline.
// 192.168/16 and public addresses count either way, and the neighbours just outside each range
// (172.15, 172.32, 169.253, 192.169) are public.
TEST(ConnectionCheck, HostAddresses) {
    using A = CIPv4Address;
    const struct {
        std::vector<A> addresses;
        bool privateOnline;
        bool online;
    } cases[] = {
        {{}, true, false},
        {{A{127, 0, 0, 1}}, true, false},
        {{A{10, 1, 2, 3}, A{127, 0, 0, 1}}, false, false},
        {{A{10, 1, 2, 3}, A{127, 0, 0, 1}}, true, true},
        {{A{172, 16, 0, 1}}, false, false},
        {{A{172, 32, 0, 1}}, false, true}, // outside 172.16-31: public
        {{A{192, 168, 1, 5}}, false, true},
        {{A{169, 254, 3, 4}}, true, false},
        {{A{169, 254, 3, 4}, A{8, 8, 8, 8}}, false, true},
        {{A{10, 0, 0, 1}, A{192, 168, 0, 2}}, false, true},
        // Every 127/8 address is the machine itself, never a connection.
        {{A{127, 0, 0, 2}}, false, false},
        {{A{127, 0, 1, 1}}, true, false},
        {{A{127, 255, 255, 254}, A{169, 254, 0, 1}}, true, false},
        {{A{127, 0, 1, 1}, A{10, 0, 0, 1}}, false, false},
        {{A{127, 0, 1, 1}, A{10, 0, 0, 1}}, true, true},
        {{A{127, 0, 1, 1}, A{192, 168, 7, 1}}, false, true},
        {{A{128, 0, 0, 1}}, false, true},
        {{A{169, 253, 0, 1}}, false, true},
        {{A{169, 255, 0, 1}}, false, true},
        {{A{172, 15, 0, 1}}, false, true},
        {{A{172, 31, 255, 1}}, false, false},
        {{A{11, 0, 0, 1}}, false, true},
        {{A{192, 169, 0, 1}}, false, true},
    };
    // A vector of addresses cannot be streamed into the failure message, so a running index names
    // the row instead.
    int n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(IsOnlineByAddresses(c.addresses, c.privateOnline), c.online) << "case " << n++;
}

// The test passes with or without a network. An offline check must throw ErrorNoConnection, and
// the stored flag must then match whichever outcome the check had. Any other exception escapes and
// fails the test.
TEST(ConnectionCheck, FlagFollowsTheLastCheck) {
    bool online = true;
    try {
        CheckInternetConnection();
    } catch (const HTTP::CHttpExeption& e) {
        EXPECT_EQ(e.GetCode(), HTTP::ErrorNoConnection);
        online = false;
    }
    EXPECT_EQ(IsInternetConnected(), online);
}

// An href is resolved against the page. "/feed.xml" goes to the host root, and "rss.xml" goes to
// the page's folder. Tag and attribute names match in any case, and values may be quoted with
// either quote or not at all. A link with no href is passed over for the next one. An unclosed
// href finds nothing. Text that opens with an XML declaration, <rss or <rdf:RDF finds no link.
TEST(FeedDiscovery, LinkTags) {
    const std::string page = "http://example.com/blog/index.html";
    const struct {
        const char* text;
        bool found;
        const char* url;
    } cases[] = {
        {"<html><link rel=alternate type=\"application/rss+xml\" href=\"/feed.xml\"></html>", true,
         "http://example.com/feed.xml"},
        {"<LINK TYPE='text/xml' HREF='rss.xml'>", true, "http://example.com/blog/rss.xml"},
        // Only the two types above name a feed: an Atom or RDF link type is not taken.
        {"<link type=\"application/atom+xml\" href=\"/atom.xml\">", false, ""},
        {"<link rel=alternate type='application/rdf+xml' href='index.rdf'>", false, ""},
        {"<link type=\"application/atom+xml\" href=\"/atom.xml\"><a href=\"feed.xml\">x</a>", true,
         "http://example.com/blog/feed.xml"},
        {"<link type=\"application/json\" href=\"/feed.json\">", false, ""},
        {"<link rel=stylesheet href=a.css><link type=\"text/xml\" href=\"http://o.org/r\">", true,
         "http://o.org/r"},
        {"<link type=\"text/xml\"><link type='text/xml' href='/second'>", true,
         "http://example.com/second"},
        {"<link type=\"text/xml\" href=\"/cut", false, ""},
        {"<?xml version=\"1.0\"?><link type='text/xml' href='/x'>", false, ""},
        {"<rss><link type='text/xml' href='/x'>", false, ""},
        {"<rdf:RDF><channel><link type='text/xml' href='/x'>", false, ""},
        {"plain text", false, ""},
    };
    for (const auto& c : cases) {
        std::string url;
        EXPECT_EQ(SniffFeedOrDiscover(c.text, page, url), c.found) << c.text;
        // The url is compared only on a find, because the test sets no rule for what it holds when
        // nothing is found.
        if (c.found) {
            EXPECT_EQ(url, c.url) << c.text;
        }
    }
}

// A failure's own words follow its message; in the pages they are text, whatever a server put
// in a host name or an address.
TEST(UpdateResult, TheFailuresOwnWordsFollowItsMessageAsText) {
    // The source is cleared so both sides compare built-in texts, whatever a failed earlier test
    // left behind.
    SetUpdateTextSource(nullptr);
    const std::string detail = "Error - http://a.example sent the request on to http://<b>x</b>";
    // In the HTML form the detail follows a <br>, with its angle brackets escaped so that markup
    // from a server shows as text. The plain form appends the detail unchanged after a newline.
    EXPECT_EQ(
        UpdateErrorText(ResultLoginElsewhere, detail),
        UpdateErrorText(ResultLoginElsewhere) +
            "<br>Error - http://a.example sent the request on to http://&lt;b&gt;x&lt;/b&gt;");
    EXPECT_EQ(UpdateErrorPlainText(ResultLoginElsewhere, detail),
              UpdateErrorPlainText(ResultLoginElsewhere) + "\n" + detail);
    // An empty detail adds neither the separator nor anything else.
    EXPECT_EQ(UpdateErrorText(ResultCertificate, ""), UpdateErrorText(ResultCertificate));
    // Success stays empty even when a detail is given.
    EXPECT_EQ(UpdateErrorText(ResultOk, detail), "");
}
