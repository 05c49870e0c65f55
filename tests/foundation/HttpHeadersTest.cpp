// Header lists, reply header parsing, the charset a reply names, cookies, and the error
// code table.
#include "foundation/HttpCookies.h"
#include "foundation/HttpExeption.h"
#include "foundation/HttpHeaders.h"

#include <gtest/gtest.h>

using namespace HTTP;

TEST(HttpHeaders, ListOperations) {
    HeaderList list = {
        {"Accept-Encoding", "gzip"}, {"Cookie", "a=1"}, {"cookie", "b=2"}, {"X-Thing", ""}};
    // Each header is written as name, colon and value with no space, ending in CRLF; an empty list
    // writes nothing.
    EXPECT_EQ(FormatHeaders(list),
              "Accept-Encoding:gzip\r\nCookie:a=1\r\ncookie:b=2\r\nX-Thing:\r\n");
    EXPECT_EQ(FormatHeaders({}), "");
    // Lookup ignores case and returns the first match.
    EXPECT_EQ(FindHeaderInList(list, "COOKIE"), "a=1");
    EXPECT_EQ(FindHeaderInList(list, "missing"), "");
    // GetHeaderValues matches the name's case exactly here, so only the lowercase cookie header is
    // returned.
    EXPECT_EQ(GetHeaderValues(list, "cookie"), std::vector<std::string>{"b=2"});
    // Removal ignores case and takes out both cookie headers.
    RemoveHeader(list, "cOOkie");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "X-Thing");
}

TEST(HttpHeaders, ParseReply) {
    const std::string raw = "HTTP/1.1 200 OK\r\n"
                            "Content-Type: text/xml;  charset=UTF-8\r\n"
                            "Set-Cookie: a=1; path=/\r\n"
                            "SET-COOKIE:b=2\r\n"
                            "Content-Length:   1234\r\n"
                            "X-Empty:\r\n"
                            "\r\n";
    HeaderList headers;
    // The status line gives the return code and is not stored as a header.
    EXPECT_EQ(ParseResponseHeaders(raw, headers), 200);
    ASSERT_EQ(headers.size(), 5u);
    // Stored names are lowercased; values lose leading blanks but keep inner spacing.
    EXPECT_EQ(headers[0].name, "content-type");
    EXPECT_EQ(headers[0].value, "text/xml;  charset=UTF-8");
    EXPECT_EQ(GetHeaderValues(headers, "set-cookie"),
              (std::vector<std::string>{"a=1; path=/", "b=2"}));
    EXPECT_EQ(ContentLengthOf(headers), 1234);
    EXPECT_EQ(headers[4].value, "");
}

TEST(HttpHeaders, ParseStopsAtBrokenLines) {
    HeaderList headers;
    EXPECT_EQ(ParseResponseHeaders("HTTP/1.0 404 Not Found\r\nA: 1\r\nno colon here\r\nB: 2\r\n",
                                   headers),
              404);
    // Parsing stops at the first line without a colon, keeping the headers before it.
    ASSERT_EQ(headers.size(), 1u);
    // The list from the previous call is cleared before parsing.
    EXPECT_EQ(ParseResponseHeaders("HTTP/1.1 301\r\nLocation: /x", headers), 301);
    EXPECT_TRUE(headers.empty()); // the last line has no end
    EXPECT_EQ(ParseResponseHeaders("", headers), 0);
    EXPECT_EQ(ParseResponseHeaders("garbage", headers), 0);
    // An oversized status number is clamped to 999.
    EXPECT_EQ(ParseResponseHeaders("HTTP/1.1 99999999999999999999 big\r\n", headers), 999);
}

TEST(HttpHeaders, ContentLength) {
    EXPECT_EQ(ContentLengthOf({}), 0);
    // Non-numeric and negative lengths give 0, and overflow saturates at the int64 maximum.
    EXPECT_EQ(ContentLengthOf({{"content-length", "abc"}}), 0);
    EXPECT_EQ(ContentLengthOf({{"content-length", "-5"}}), 0);
    EXPECT_EQ(ContentLengthOf({{"content-length", "99999999999999999999999"}}),
              std::numeric_limits<std::int64_t>::max());
}

TEST(HttpHeaders, CharsetOfContentType) {
    struct Case {
        const char* contentType;
        CharsetKind kind;
    };
    const Case cases[] = {
        {"text/xml; charset=UTF-8", CharsetUtf8},
        {"text/xml; charset=\"utf-8\"", CharsetUtf8},
        {"text/xml; charset='utf-8'", CharsetUtf8},
        {"text/html; charset=utf-8; format=flowed", CharsetUtf8},
        {"text/xml;charset=koi8-r", CharsetKoi8r},
        {"text/xml; charset=ISO-8859-2", CharsetIso88592},
        {"text/xml; charset=iso-8859-1", CharsetIso88591},
        {"text/xml; charset=windows-1251", CharsetAutomatic},
        {"text/xml; charset=utf-16", CharsetAutomatic},
        {"text/xml", CharsetAutomatic},
        {"", CharsetAutomatic},
        {"text/xml; charset=", CharsetAutomatic},
        {"text/xml; charset=\"", CharsetAutomatic},
    };
    // Charset names match case-insensitively, with quotes stripped and later parameters ignored;
    // only UTF-8, KOI8-R, ISO-8859-1 and ISO-8859-2 are recognised, and anything else or an empty
    // value falls back to CharsetAutomatic.
    for (const auto& c : cases)
        EXPECT_EQ(CharsetKindOfContentType(c.contentType), c.kind) << c.contentType;
}

TEST(HttpCookies, ParseAndJar) {
    // Attributes after the first ; are dropped, & separates pairs, only the first = splits name
    // from value, and text without = yields nothing.
    EXPECT_EQ(ParseCookie("a=1; Path=/"), (CookieSet{{"a", "1"}}));
    EXPECT_EQ(ParseCookie("b=2"), (CookieSet{{"b", "2"}}));
    EXPECT_EQ(ParseCookie("u=x&v=y ;"), (CookieSet{{"u", "x"}, {"v", "y"}}));
    EXPECT_EQ(ParseCookie("sid=a=b"), (CookieSet{{"sid", "a=b"}}));
    EXPECT_TRUE(ParseCookie("novalue").empty());
    EXPECT_TRUE(ParseCookie("").empty());

    CookieJar jar;
    jar.Add({{"a", "1"}});
    jar.Add({{"b", "2"}});
    jar.Add({{"a", "3"}});
    // Plain Add appends even when a name repeats.
    EXPECT_EQ(jar.Sets().size(), 3u);
    // In replace mode the jar stays at three sets and b=2 comes first, so an earlier set named a
    // is taken out for the new one.
    jar.Add({{"a", "4"}}, true);
    ASSERT_EQ(jar.Sets().size(), 3u);
    EXPECT_EQ(jar.Sets()[0], (CookieSet{{"b", "2"}}));
}

TEST(HttpCookies, ForwardedCookieHeader) {
    // Only set-cookie headers count; each contributes its trimmed part before the first ;, and the
    // parts are joined with a semicolon and a blank, skipping empty ones.
    EXPECT_EQ(BuildForwardedCookies({{"set-cookie", "a=1; path=/"}, {"set-cookie", "b=2"}}),
              "a=1; b=2");
    EXPECT_EQ(BuildForwardedCookies({{"set-cookie", "  c=3  "}, {"set-cookie", ";"}}), "c=3");
    EXPECT_EQ(BuildForwardedCookies({{"content-type", "text/xml"}}), "");
}

TEST(HttpExeption, CodeTable) {
    struct Case {
        int status;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {400, 163, "Error - bad request "},
        {401, 7, "Error - authorization required"},
        {403, 9, "Error - url forbidden "},
        {404, 160, "Error - url not found "},
        {407, 8, "Error - proxy authorization required"},
        {410, 161, "Error - url gone "},
        {500, 162, "Error - internal server error"},
        {501, 164, "Error - server error "},
        {503, 164, "Error - server error "},
    };
    for (const auto& c : cases) {
        // 501 and 503 share code 164, and GetText of the exception matches the table text.
        EXPECT_EQ(StatusToErrorCode(c.status), c.code) << c.status;
        EXPECT_EQ(CHttpExeption(c.code).GetText(), c.text) << c.status;
    }
    for (int status : {100, 200, 204, 206, 300, 301, 304, 307, 402, 405, 418, 499})
        EXPECT_EQ(StatusToErrorCode(status), 0) << status;
    EXPECT_EQ(ErrorCodeToText(1), "Error - no internet connection");
    EXPECT_EQ(ErrorCodeToText(2), "Error - connection Error");
    EXPECT_EQ(ErrorCodeToText(3), "Error - opening request ");
    EXPECT_EQ(ErrorCodeToText(4), "Error - sending request");
    EXPECT_EQ(ErrorCodeToText(6), "Error - timeout");
    // Codes with no text, such as 5 and 12, read Unknown error.
    EXPECT_EQ(ErrorCodeToText(5), "Unknown error");
    EXPECT_EQ(ErrorCodeToText(12), "Unknown error");
    EXPECT_EQ(ErrorCodeToText(165), "Error - reply too large");
    EXPECT_EQ(ErrorCodeToText(166), "Error - reply cut short");
}
