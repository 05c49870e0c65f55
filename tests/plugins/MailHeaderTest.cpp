// The POP3 plug-in's reading of replies and message headers.
#include "plugins/MailHeader.h"
#include "plugins/MimeWords.h"
#include "plugins/Pop3Replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MailHeader, FindsFoldedValuesInTheHeaderBlockOnly) {
    const std::string message = "Received: x\r\nsubject: first part\r\n\tsecond  part\r\n"
                                "X-From: no\r\nFrom: A <a@b>\r\nDate:  Mon, 1 Jan 2024 \r\n"
                                "\r\nTo: body only\r\n";
    EXPECT_EQ(FindHeaderValue(message, "Subject"), "first part second  part");
    EXPECT_EQ(FindHeaderValue(message, "From"), "A <a@b>");
    EXPECT_EQ(FindHeaderValue(message, "Date"), "Mon, 1 Jan 2024");
    EXPECT_EQ(FindHeaderValue(message, "To"), "") << "the body is not the header";
    EXPECT_EQ(FindHeaderValue("Subject : spaced\r\n", "Subject"), "");
}

TEST(MailHeader, DecodesEncodedWords) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"=?iso-8859-1?Q?Hello_World=21?=", "Hello World!"},
        {"=?utf-8?q?lower_marker?=", "lower marker"},
        {"=?us-ascii?b?aGk=?=", "hi"},
        {"Re: =?x?B?YQ==?= =?x?B?Yg==?= end", "Re: ab end"},
        {"=?x?Q?bad=Zend?=", "badend"},
        {"=?x?Q?unterminated", "=?x?Q?unterminated"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeMimeWords(c.in), c.out) << c.in;
}

// Every charset the converter knows comes out as UTF-8, which the POP3 library declares; what
// cannot be read is a visible "?", never another letter.
TEST(MailHeader, DecodesEveryKnownCharsetToUtf8) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"=?UTF-8?Q?Caf=C3=A9_au_lait_=E2=82=AC5?=", "Caf\xC3\xA9 au lait \xE2\x82\xAC"
                                                     "5"},
        // "Сводка" in UTF-8, as a B word.
        {"=?utf-8?B?0KHQstC+0LTQutCw?=", "\xD0\xA1\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xBA\xD0\xB0"},
        // A character split over two adjacent words is whole again.
        {"=?utf-8?Q?Zo=C3?= =?utf-8?Q?=A9?=", "Zo\xC3\xA9"},
        {"=?ISO-8859-1?Q?Cr=E8me_br=FBl=E9e?=", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                                "e"},
        // KOI8-R "При".
        {"News =?KOI8-R?B?8NLJ?=", "News \xD0\x9F\xD1\x80\xD0\xB8"},
        {"=?windows-1251?Q?=CF=F0=E8?=", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"=?windows-1252?Q?=80_=93q=94?=", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
        {"=?iso-8859-2?Q?=A3=F3d=BC?=", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
        {"=?windows-1250?Q?=8A?=", "\xC5\xA0"},
        {"=?utf-8*en?Q?=C3=A9?=", "\xC3\xA9"},
        // Unknown charsets keep their ASCII letters; bytes no table defines are marks.
        {"=?x-unknown?Q?a=E9b?=", "a?b"},
        {"=?windows-1251?Q?=98?=", "?"},
        {"=?utf-8?Q?bad=FFbyte?=", "bad?byte"},
        // Unencoded 8-bit text: UTF-8 as it is, else the system's code page (Windows-1252).
        {"Caf\xC3\xA9 =?utf-8?Q?=C3=A9?=", "Caf\xC3\xA9 \xC3\xA9"},
        {"Caf\xE9", "Caf\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeMimeWords(c.in), c.out) << c.in;
}

TEST(MailHeader, ItemFromHeader) {
    MailHeader header;
    header.Parse("From: =?x?Q?Ann?= <ann@x>\r\nSubject: <b>1 & 2</b>\r\n", 42);
    EXPECT_EQ(header.m_size, 42);
    EXPECT_EQ(header.ToRssItem(),
              "<item><title>&lt;b&gt;1 & 2&lt;/b&gt;</title><link>mailto:Ann &lt;ann@x&gt;</link>"
              "<published></published><description>&lt;b&gt;1 & 2&lt;/b&gt;</description></item>");
}

TEST(Pop3Replies, StatusListAndStat) {
    EXPECT_TRUE(IsPop3Ok("+ok fine"));
    EXPECT_FALSE(IsPop3Ok("-ERR no"));
    int count = 0, size = 0;
    EXPECT_TRUE(ParsePop3Stat("+OK 3 1200", count, size));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(size, 1200);
    EXPECT_FALSE(ParsePop3Stat("+ok 3 1200", count, size)) << "STAT wants upper case";
    EXPECT_FALSE(ParsePop3Stat("+OK 3", count, size));
    std::vector<std::int32_t> sizes;
    ParsePop3List("+OK 2 messages\r\n1 120\r\n2 340", sizes);
    EXPECT_EQ(sizes, (std::vector<std::int32_t>{120, 340}));
    EXPECT_EQ(Pop3ReplyBody("+OK\r\nSubject: x"), "Subject: x");
    EXPECT_TRUE(HasLineBreak("a\rb"));
    EXPECT_TRUE(HasLineBreak("a\nPASS x"));
    EXPECT_FALSE(HasLineBreak("plain"));
}

// A server's claimed count bounds the TOP loop and the LIST buffer: a hostile one must not
// make either unbounded.
TEST(Pop3Replies, StatCountIsBounded) {
    const struct {
        const char* reply;
        int count;
    } cases[] = {
        {"+OK 10000 5", kMaxPop3Messages},
        {"+OK 10001 5", kMaxPop3Messages},
        {"+OK 2147483647 5", kMaxPop3Messages},
        {"+OK 99999999999999999999 5", kMaxPop3Messages},
        {"+OK -7 5", 0},
    };
    for (const auto& c : cases) {
        int count = -1, size = -1;
        EXPECT_TRUE(ParsePop3Stat(c.reply, count, size)) << c.reply;
        EXPECT_EQ(count, c.count) << c.reply;
        EXPECT_EQ(size, 5) << c.reply;
    }
}
