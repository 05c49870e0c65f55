// The wire form of a mail: the body after DATA (line breaks, dot rule, long lines), the header
// block (no line break from a value survives, the date, the charset), envelope addresses and
// reply codes.
#include "foundation/SmtpClient.h"
#include "foundation/SmtpMessage.h"

#include <gtest/gtest.h>

#include <string>

// A non-empty body always ends in CRLF, and a lone CR or LF becomes CRLF. A "." that begins a line
// goes out as =2E, so no line can end DATA. An "=" goes out as =3D, a blank at a line's end as
// =20, and tabs and control bytes as escapes.
TEST(SmtpMessage, BodyIsQuotedPrintableWithCrlfLines) {
    struct Case {
        const char* body;
        const char* wire;
    } const cases[] = {
        {"", ""},
        {"one", "one\r\n"},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo\rthree", "one\r\ntwo\r\nthree\r\n"},
        // A line holding only "." would end DATA; the rest would be read as commands.
        {"a\n.\nQUIT\n", "a\r\n=2E\r\nQUIT\r\n"},
        {".starts\n..two", "=2Estarts\r\n=2E.two\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"mid.dle .x", "mid.dle .x\r\n"},
        // UTF-8 as escapes, "=" escaped, blanks at a line's end kept visible.
        {"Caf\xC3\xA9 = x ", "Caf=C3=A9 =3D x=20\r\n"},
        {"tab\t\nctl\x01", "tab=09\r\nctl=01\r\n"},
        // A byte that is no UTF-8 goes out as U+FFFD.
        {"bad\xE9", "bad=EF=BF=BD\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSmtpMessage::EncodeBody(c.body), c.wire) << c.body;
}

// A decoder of our own for the check below: soft breaks joined, escapes back to bytes.
namespace {
// Soft breaks "=\r\n" are dropped by skipping two characters, with the loop's increment skipping
// the third. "=XY" becomes the byte 0xXY, and CRLF becomes "\n".
std::string DecodeQuotedPrintable(const std::string& wire) {
    std::string out;
    for (std::size_t i = 0; i < wire.size(); ++i) {
        if (wire.compare(i, 3, "=\r\n") == 0) {
            i += 2;
        } else if (wire[i] == '=' && i + 2 < wire.size()) {
            out += static_cast<char>(std::stoi(wire.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (wire.compare(i, 2, "\r\n") == 0) {
            out += '\n';
            ++i;
        } else {
            out += wire[i];
        }
    }
    return out;
}
} // namespace

// Every wire line must hold at most 76 characters before its CRLF, must not begin with ".", and
// must be pure ASCII. Decoding the wire must give back the input with the trailing "\n" that
// EncodeBody adds.
TEST(SmtpMessage, LongLinesAreCarriedWholeInShortLines) {
    // 3,000 bytes of words, a "." after every soft break position, non-ASCII letters.
    std::string line;
    while (line.size() < 3000)
        line += "word.\xD0\x9F\xD1\x80\xD0\xB8 ";
    const std::string wire = CSmtpMessage::EncodeBody(line + "\nnext");
    EXPECT_EQ(DecodeQuotedPrintable(wire), line + "\nnext\n");
    std::size_t start = 0;
    while (start < wire.size()) {
        const std::size_t end = wire.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 76u);
        EXPECT_NE(wire[start], '.') << wire.substr(start, end - start);
        for (std::size_t i = start; i < end; ++i)
            ASSERT_LT(static_cast<unsigned char>(wire[i]), 0x80u);
        start = end + 2;
    }
}

// CR and LF inside header values become blanks: "\r\n" turns into two blanks, as in "Evil  Bcc",
// and a lone "\n" turns into one. No value can start a header line of its own.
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
        // A LF must follow a CR, and a CR must precede a LF.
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
    // With nothing set, BuildHeaders returns an empty string rather than a partial block.
    EXPECT_EQ(message.BuildHeaders(0), "");
    message.subject = "feed News updated";
    message.AddRecipient("you@example.org");
    message.AddRecipient("two@example.org", "Two");
    message.replyTo = "me@example.org";
    message.messageId = "<1@example.org>";
    // The argument is seconds since the epoch, printed in the Date line. The header order is
    // fixed, and the block ends with an empty line. With neither from nor sender set, From falls
    // back to a fixed default.
    EXPECT_EQ(message.BuildHeaders(1796403508), "Date: Fri, 04 Dec 2026 16:58:28 +0000\r\n"
                                                "From: Glimmerpost <glimmerpost@localhost>\r\n"
                                                "To: you@example.org, Two <two@example.org>\r\n"
                                                "Subject: feed News updated\r\n"
                                                "Message-ID: <1@example.org>\r\n"
                                                "Reply-To: me@example.org\r\n"
                                                "MIME-Version: 1.0\r\n"
                                                "Content-Type: text/plain; charset=utf-8\r\n"
                                                "Content-Transfer-Encoding: quoted-printable\r\n"
                                                "\r\n");
    // The sender's address is the author when no From was set; the message id is new for
    // every mail and names the sender's domain.
    message.sender = "me@mail.example.org";
    // With messageId empty, BuildHeaders makes an id whose domain is the one in sender.
    message.messageId.clear();
    const std::string headers = message.BuildHeaders(1796403508);
    EXPECT_NE(headers.find("\r\nFrom: me@mail.example.org\r\n"), std::string::npos) << headers;
    const std::size_t id = headers.find("\r\nMessage-ID: <");
    ASSERT_NE(id, std::string::npos) << headers;
    EXPECT_NE(headers.find("@mail.example.org>\r\n", id), std::string::npos) << headers;
    // Two calls with the same arguments still give different ids.
    EXPECT_NE(CSmtpMessage::MakeMessageId("me@mail.example.org", 5),
              CSmtpMessage::MakeMessageId("me@mail.example.org", 5));
    // An explicit from takes the From line in place of sender.
    message.from = "boss@example.org";
    EXPECT_NE(message.BuildHeaders(0).find("\r\nFrom: boss@example.org\r\n"), std::string::npos);
}

TEST(SmtpMessage, DatesAreRfc5322) {
    // Times are printed in UTC with a +0000 offset. 2147483647 is the largest signed 32-bit count
    // of seconds.
    EXPECT_EQ(CSmtpMessage::FormatDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(CSmtpMessage::FormatDate(951782400), "Tue, 29 Feb 2000 00:00:00 +0000");
    EXPECT_EQ(CSmtpMessage::FormatDate(2147483647), "Tue, 19 Jan 2038 03:14:07 +0000");
}

TEST(SmtpMessage, NonAsciiSubjectBecomesUtf8EncodedWords) {
    // ASCII text is left as it is, and anything else becomes base64 encoded words. The invalid
    // byte becomes EF BF BD, which is "77+9" in base64.
    EXPECT_EQ(CSmtpMessage::EncodeHeaderText("Caf\xC3\xA9"), "=?utf-8?B?Q2Fmw6k=?=");
    EXPECT_EQ(CSmtpMessage::EncodeHeaderText("plain"), "plain");
    // A byte that is no UTF-8 becomes U+FFFD.
    EXPECT_EQ(CSmtpMessage::EncodeHeaderText("\xE9"), "=?utf-8?B?77+9?=");
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "\xD0\x96";
    const std::string encoded = CSmtpMessage::EncodeHeaderText(longText);
    std::size_t start = 0;
    int words = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find("\r\n ", start);
        if (end == std::string::npos)
            end = encoded.size();
        // 44 bytes make 60 base64 characters, and with the 12 of "=?utf-8?B?" and "?=" that gives
        // 72, within 75. Being even, 44 keeps each two-byte character whole.
        EXPECT_LE(end - start, 75u);
        EXPECT_EQ(encoded.compare(start, 10, "=?utf-8?B?"), 0);
        ++words;
        // Skips the "\r\n " fold between two encoded words.
        start = end + 3;
    }
    EXPECT_EQ(words, 3); // 120 bytes, 44 a word: no character is split
}

// Whatever the lengths of the subject and the names, every header line, its field name
// included, holds at most 76 characters, and names are kept beside their addresses.
TEST(SmtpMessage, HeaderLinesStayWithin76) {
    // The cases are a long ASCII subject, 120 invalid bytes that each become U+FFFD, non-ASCII
    // display names, a 200-character name and a quoted name holding a comma. Folded continuation
    // lines are held to the limit too.
    struct Case {
        std::string subject;
        std::string sender;
        std::string recipient;
    } const cases[] = {
        {std::string(60, 'a'), "me@example.org", "you@example.org"},
        {std::string(120, '\xD0'), "me@example.org", "you@example.org"},
        {"Caf\xC3\xA9 " + std::string(200, 'b'), "Zo\xC3\xA9 <me@example.org>",
         "Reader <you@example.org>"},
        {std::string(30, ' ') + "x", std::string(200, 'N') + " <me@example.org>",
         "\"Doe, John\" <you@example.org>"},
    };
    for (const Case& c : cases) {
        CSmtpMessage message;
        message.subject = c.subject;
        message.sender = c.sender;
        message.replyTo = c.sender;
        message.AddRecipient(c.recipient);
        // A display name holding a comma is quoted in the To line.
        message.AddRecipient("two@example.org", "Two, Second");
        const std::string headers = message.BuildHeaders(0);
        std::size_t start = 0;
        while (start < headers.size()) {
            const std::size_t end = headers.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            EXPECT_LE(end - start, 76u) << headers.substr(start, end - start);
            start = end + 2;
        }
        EXPECT_NE(headers.find("\"Two, Second\" <two@example.org>"), std::string::npos) << headers;
    }
    CSmtpMessage named;
    named.AddRecipient("Reader <r@example.org>");
    // The envelope takes only the bracketed address, while the To line keeps the display name.
    EXPECT_EQ(CSmtpMessage::EnvelopeAddress(named.to[0]), "<r@example.org>");
    EXPECT_NE(named.BuildHeaders(0).find("\r\nTo: Reader <r@example.org>\r\n"), std::string::npos);
}

TEST(SmtpMessage, EnvelopeAddresses) {
    // EnvelopeAddress returns "<address>", or an empty string for anything that is not one plain
    // address: empty input, a missing local or domain part, CR or LF, blanks, commas or "<>".
    // After a quoted name, the address outside the quotes is taken even when the name holds "<"
    // and ",".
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
        {"Reader <r@example.org>", "<r@example.org>"},
        {"\"Doe <x>, J.\" <j@example.org>", "<j@example.org>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSmtpMessage::EnvelopeAddress(c.recipient), c.envelope) << c.recipient;
}

// ReplyCode gives 0 while the reply is unfinished, meaning no CRLF yet or only "250-" continuation
// lines. Once the last line is complete it gives that line's code, and -1 for a line that starts
// with no code.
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

// With no successful Hello, SendMessage and Quit both fail. Hello to loopback port 1 is expected
// to fail too.
TEST(SmtpClient, NothingIsSentWithoutAConnection) {
    CSmtpClient client;
    CSmtpMessage message;
    message.sender = "me@example.org";
    message.AddRecipient("you@example.org");
    EXPECT_FALSE(client.SendMessage(message));
    EXPECT_FALSE(client.Quit());
    EXPECT_FALSE(client.Hello("127.0.0.1", 1));
}
