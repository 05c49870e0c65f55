// The wire form of a mail: the body after DATA (line breaks, dot rule, long lines), the header
// block (no line break from a value survives, the date, the charset), envelope addresses and
// reply codes.
#include "foundation/SmtpClient.h"
#include "foundation/SmtpMessage.h"

#include <gtest/gtest.h>

TEST(SmtpMessage, BodyLinesAreCrlfAndDotStuffed) {
    struct Case {
        const char* body;
        const char* wire;
    } const cases[] = {
        {"", ""},
        {"one", "one\r\n"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo\rthree", "one\r\ntwo\r\nthree\r\n"},
        // A line holding only "." would end DATA; the rest would be read as commands.
        {"a\n.\nQUIT\n", "a\r\n..\r\nQUIT\r\n"},
        {".starts\n..two", "..starts\r\n...two\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"mid.dle .x", "mid.dle .x\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSmtpMessage::EncodeBody(c.body), c.wire) << c.body;
}

TEST(SmtpMessage, LongLinesAreCutAndEachPieceFollowsTheDotRule) {
    std::string line(997, 'x');
    line += ".tail";
    const std::string wire = CSmtpMessage::EncodeBody(line);
    EXPECT_EQ(wire, std::string(997, 'x') + "\r\n..tail\r\n");
    std::size_t start = 0;
    while (start < wire.size()) {
        const std::size_t end = wire.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 998u);
        start = end + 2;
    }
}

TEST(SmtpMessage, HeaderValuesCannotAddLines) {
    CSmtpMessage message;
    message.subject = "feed Evil\r\nBcc: victim@example.org\nX-Injected: 1 updated";
    message.replyTo = "me@example.org\r\nX-Other: 2";
    message.AddRecipient("you@example.org");
    const std::string headers = message.BuildHeaders(0);
    EXPECT_EQ(headers.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(headers.find("\nX-Injected"), std::string::npos);
    EXPECT_EQ(headers.find("\nX-Other"), std::string::npos);
    EXPECT_NE(headers.find("Subject: feed Evil  Bcc: victim@example.org X-Injected: 1 updated\r\n"),
              std::string::npos);
    // Every line ends in CRLF and no lone CR or LF is left.
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == '\n') {
            EXPECT_TRUE(i > 0 && headers[i - 1] == '\r');
        }
        if (headers[i] == '\r') {
            EXPECT_TRUE(i + 1 < headers.size() && headers[i + 1] == '\n');
        }
    }
}

TEST(SmtpMessage, HeaderBlock) {
    CSmtpMessage message;
    EXPECT_EQ(message.BuildHeaders(0), "");
    message.subject = "feed News updated";
    message.AddRecipient("you@example.org");
    message.AddRecipient("two@example.org", "Two");
    message.replyTo = "me@example.org";
    const std::string charset = CSmtpMessage::SystemCharsetName();
    EXPECT_EQ(message.BuildHeaders(1796403508), "Date: Fri, 04 Dec 2026 16:58:28 +0000\r\n"
                                                "To: <you@example.org>,Two<two@example.org>\r\n"
                                                "Subject: feed News updated\r\n"
                                                "Reply-To: me@example.org\r\n"
                                                "MIME-Version: 1.0\r\n"
                                                "Content-Type: text/plain; charset=" +
                                                    charset +
                                                    "\r\n"
                                                    "Content-Transfer-Encoding: 8bit\r\n"
                                                    "\r\n");
}

TEST(SmtpMessage, DatesAreRfc5322) {
    EXPECT_EQ(CSmtpMessage::FormatDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(CSmtpMessage::FormatDate(951782400), "Tue, 29 Feb 2000 00:00:00 +0000");
    EXPECT_EQ(CSmtpMessage::FormatDate(2147483647), "Tue, 19 Jan 2038 03:14:07 +0000");
}

TEST(SmtpMessage, NonAsciiSubjectBecomesAnEncodedWord) {
    EXPECT_EQ(CSmtpMessage::EncodeHeaderText("Caf\xe9", "windows-1252"),
              "=?windows-1252?B?Q2Fm6Q==?=");
    EXPECT_EQ(CSmtpMessage::EncodeHeaderText("plain", "windows-1252"), "plain");
    const std::string longText(100, '\xe9');
    const std::string encoded = CSmtpMessage::EncodeHeaderText(longText, "windows-1252");
    std::size_t start = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find("\r\n ", start);
        if (end == std::string::npos)
            end = encoded.size();
        EXPECT_LE(end - start, 75u);
        EXPECT_EQ(encoded.compare(start, 17, "=?windows-1252?B?"), 0);
        start = end + 3;
    }
}

TEST(SmtpMessage, EnvelopeAddresses) {
    struct Case {
        const char* recipient;
        const char* envelope;
    } const cases[] = {
        {"<you@example.org>", "<you@example.org>"},
        {"Name<you@example.org>", "<you@example.org>"},
        {"you@example.org", "<you@example.org>"},
        {"  you@example.org ", "<you@example.org>"},
        {"<>", ""},
        {"", ""},
        {"no-at-sign", ""},
        {"@example.org", ""},
        {"you@", ""},
        {"you@example.org>\r\nDATA", ""},
        {"<a@b.c\r\nRCPT TO:<x@y.z>", ""},
        {"two words@example.org", ""},
        {"a@b.c,d@e.f", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSmtpMessage::EnvelopeAddress(c.recipient), c.envelope) << c.recipient;
}

TEST(SmtpClient, ReplyCodes) {
    struct Case {
        const char* reply;
        int code;
    } const cases[] = {
        {"", 0},
        {"250 OK", 0},
        {"250 OK\r\n", 250},
        {"250\r\n", 250},
        {"250-first\r\n", 0},
        {"250-first\r\n250 last\r\n", 250},
        {"550 5.1.1 no such user\r\n", 550},
        {"garbage\r\n", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSmtpClient::ReplyCode(c.reply), c.code) << c.reply;
}

TEST(SmtpClient, NothingIsSentWithoutAConnection) {
    CSmtpClient client;
    CSmtpMessage message;
    message.sender = "me@example.org";
    message.AddRecipient("you@example.org");
    EXPECT_FALSE(client.SendMessage(message));
    EXPECT_FALSE(client.Quit());
    EXPECT_FALSE(client.Hello("127.0.0.1", 1));
}
