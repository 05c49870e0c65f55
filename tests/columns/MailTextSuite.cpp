// The new-item mail under each encoding setting, sent to a real mail server (aiosmtpd, started
// with an HTTP side by actions_test_server.py, whose port arrives in GP_ACTIONS_TEST_PORT) and
// read back by Python's email package: subject and body are the feed's letters, a byte the code
// page leaves undefined is U+FFFD, a 3,000-byte line arrives whole, and the mail has From,
// Date, Message-ID and the MIME headers of what it is, without a defect.
#include "columns/NewItemActions.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "foundation/SmtpClient.h"
#include "foundation/SmtpSocket.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

int HttpPort() {
    const char* port = std::getenv("GP_ACTIONS_TEST_PORT");
    return port ? std::atoi(port) : 1;
}

std::string Get(const std::string& path) {
    CSmtpSocket socket;
    if (!socket.Connect("127.0.0.1", HttpPort()) ||
        !socket.Send("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"))
        return std::string();
    std::string reply;
    char buffer[4096];
    for (;;) {
        const int n = socket.Receive(buffer, sizeof buffer);
        if (n <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t split = reply.find("\r\n\r\n");
    if (reply.compare(0, 7, "HTTP/1.") != 0 || reply.compare(8, 4, " 200") != 0 ||
        split == std::string::npos)
        return std::string();
    return reply.substr(split + 4);
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::map<std::string, std::string> Parsed() {
    std::map<std::string, std::string> fields;
    std::istringstream in(Get("/mail/parsed"));
    for (std::string line; std::getline(in, line);) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            fields[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return fields;
}

CItemRef Item(const std::string& title, const std::string& content) {
    CItemRef item = MakeItem();
    item->SetTitle(title);
    item->SetDescription(content);
    item->SetNew(true);
    return item;
}

// A line of 3,000 bytes of words in the code page's letters.
std::string LongLine(const std::string& word) {
    std::string line;
    while (line.size() < 3000)
        line += word + " ";
    return line;
}

std::string Repeat(const std::string& word, std::size_t bytes, std::size_t wordBytes) {
    std::string out;
    for (std::size_t done = 0; done < bytes; done += wordBytes + 1)
        out += word + " ";
    return out;
}

// A name's hex with each run of blanks ("20") as one: Python's email package reads the
// folding blank between two encoded words of a name as a blank of the name, where RFC 2047
// drops it, so a long name, whose words end after its own blanks, reads with those doubled.
std::string Collapsed(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const std::string byte = hex.substr(i, 2);
        if (byte == "20" && out.size() >= 2 && out.compare(out.size() - 2, 2, "20") == 0)
            continue;
        out += byte;
    }
    return out.empty() ? hex : out;
}

} // namespace

TEST(MailText, EveryCodePageArrivesAsWritten) {
    ASSERT_TRUE(CSmtpClient::Startup());
    const int smtpPort = std::atoi(Get("/smtp-port").c_str());
    ASSERT_GT(smtpPort, 0);
    struct Case {
        int encoding;
        const char* name;
        std::string title;  // in the code page
        std::string word;   // in the code page
        std::string title8; // what a reader must find
        std::string word8;
    } const cases[] = {
        {1, "cp1252", "Caf\xE9 \x80 \x81", "na\xEFve", "Caf\xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD",
         "na\xC3\xAFve"},
        {2, "cp1251", "\xCF\xF0\xE8\xE2\xE5\xF2 \x98", "\xEA\xF3\xF5\xED\xFF",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xEF\xBF\xBD",
         "\xD0\xBA\xD1\x83\xD1\x85\xD0\xBD\xD1\x8F"},
        {5, "cp1250", "\x8A\xE8\xF8 \x81", "\xBF\xF3\xB3\xE6",
         "\xC5\xA0\xC4\x8D\xC5\x99 \xEF\xBF\xBD", "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
        // KOI8-R pages are shown in Windows-1251.
        {3, "KOI8R", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xEA\xF3\xF5\xED\xFF",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "\xD0\xBA\xD1\x83\xD1\x85\xD0\xBD\xD1\x8F"},
        {8, "cp1257", "\xE0\xD0 \xA1", "\xFE\xE8", "\xC4\x85\xC5\xA0 \xEF\xBF\xBD",
         "\xC5\xBE\xC4\x8D"},
    };
    const int encodingBefore = g_Settings.encoding;
    g_Settings.SetMail("127.0.0.1", "glimmer@example.org");
    SetNewItemMailPort(smtpPort);
    SetNewItemMailSubject("feed %s updated");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Settings.encoding = c.encoding;
        CRssColumn column;
        column.SetTitle(c.title);
        column.SetMailAddress("reader@example.org");
        column.SetActions(false, false, true, true);
        const std::string line = LongLine(c.word);
        column.SetItems({Item(c.title, c.word + "<br>" + line)});

        const std::string count = Get("/mail/count");
        ASSERT_TRUE(SendNewItemsMail(column));
        ASSERT_EQ(std::atoi(Get("/mail/count").c_str()), std::atoi(count.c_str()) + 1);

        // The wire: 7-bit lines a mail system carries unchanged.
        const std::string wire = Get("/mail/last");
        std::size_t start = 0;
        while (start < wire.size()) {
            std::size_t end = wire.find("\r\n", start);
            if (end == std::string::npos)
                end = wire.size();
            EXPECT_LE(end - start, 78u) << wire.substr(start, end - start);
            start = end + 2;
        }
        for (unsigned char ch : wire)
            ASSERT_LT(ch, 0x80u) << wire;

        const std::map<std::string, std::string> mail = Parsed();
        ASSERT_EQ(mail.count("error"), 0u) << mail.at("error");
        EXPECT_EQ(mail.at("defects"), "0");
        EXPECT_EQ(mail.at("from"), "glimmer@example.org");
        EXPECT_EQ(mail.at("to"), "reader@example.org");
        EXPECT_NE(mail.at("date"), "-");
        EXPECT_NE(mail.at("message-id").find("@example.org>"), std::string::npos)
            << mail.at("message-id");
        EXPECT_EQ(mail.at("mime"), "1.0");
        EXPECT_EQ(mail.at("charset"), "utf-8");
        EXPECT_EQ(mail.at("cte"), "quoted-printable");
        EXPECT_EQ(mail.at("subject"), Hex("feed " + c.title8 + " updated"));
        const std::string line8 = Repeat(c.word8, line.size(), c.word.size());
        EXPECT_EQ(mail.at("body"), Hex(c.title8 + "\n" + c.word8 + "\n" + line8 + "\n"));
    }
    g_Settings.encoding = encodingBefore;
    g_Settings.SetMail("", "");
}

// Addresses with display names, typed in the code page the feeds are shown in: the name is
// kept (as encoded words when it is not ASCII, in quotes when it holds a comma), the address
// alone reaches the envelope, and no header line passes 76 characters, however long the
// subject or the name.
TEST(MailText, DisplayNamesAndLongHeadersArriveAsWritten) {
    ASSERT_TRUE(CSmtpClient::Startup());
    const int smtpPort = std::atoi(Get("/smtp-port").c_str());
    ASSERT_GT(smtpPort, 0);
    std::string longAscii;
    while (longAscii.size() < 150)
        longAscii += "Weekly digest ";
    std::string longCyrillic;
    std::string longCyrillic8;
    for (int i = 0; i < 22; ++i) {
        longCyrillic += "\xD1\xE2\xEE\xE4\xEA\xE0 "; // a Russian word in Windows-1251
        longCyrillic8 += "\xD0\xA1\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xBA\xD0\xB0 ";
    }
    longAscii.pop_back();
    longCyrillic.pop_back();
    longCyrillic8.pop_back();
    std::string longName;
    std::string longName8;
    for (int i = 0; i < 40; ++i) {
        longName += "\xE9t\xE9 ";
        longName8 += "\xC3\xA9t\xC3\xA9 ";
    }
    longName.pop_back();
    longName8.pop_back();
    struct Case {
        const char* name;
        int encoding;
        std::string sender; // the settings' mail address, in the code page
        std::string column; // the column's mail address, in the code page
        std::string title;  // in the code page
        // What a reader finds: display names (UTF-8, "" for none), addresses, subject.
        std::string senderName8;
        std::string senderAddress;
        std::string columnName8;
        std::string columnAddress;
        std::string title8;
    } const cases[] = {
        {"Western names", 1, "Zo\xE9 Caf\xE9 <glimmer@example.org>", "Reader <r@example.org>",
         "Caf\xE9", "Zo\xC3\xA9 Caf\xC3\xA9", "glimmer@example.org", "Reader", "r@example.org",
         "Caf\xC3\xA9"},
        {"Cyrillic names", 2, "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2 <ivan@example.org>",
         "\xD7\xE8\xF2\xE0\xF2\xE5\xEB\xFC <reader@example.org>", longCyrillic,
         "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2",
         "ivan@example.org", "\xD0\xA7\xD0\xB8\xD1\x82\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C",
         "reader@example.org", longCyrillic8},
        {"quoted name, long plain subject", 1, "glimmer@example.org",
         "\"Doe, John\" <john@example.org>", longAscii, "", "glimmer@example.org", "Doe, John",
         "john@example.org", longAscii},
        {"long name, one long word", 1, longName + " <g@example.org>", "r@example.org",
         std::string(90, 'x'), longName8, "g@example.org", "", "r@example.org",
         std::string(90, 'x')},
    };
    const int encodingBefore = g_Settings.encoding;
    SetNewItemMailPort(smtpPort);
    SetNewItemMailSubject("%s");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Settings.encoding = c.encoding;
        g_Settings.SetMail("127.0.0.1", c.sender);
        CRssColumn column;
        column.SetTitle(c.title);
        column.SetMailAddress(c.column);
        column.SetActions(false, false, true, false);
        column.SetItems({Item("One", "Body")});

        const std::string count = Get("/mail/count");
        ASSERT_TRUE(SendNewItemsMail(column));
        ASSERT_EQ(std::atoi(Get("/mail/count").c_str()), std::atoi(count.c_str()) + 1);
        EXPECT_EQ(Get("/mail/envelope"), c.senderAddress + "\n" + c.columnAddress);

        const std::map<std::string, std::string> mail = Parsed();
        ASSERT_EQ(mail.count("error"), 0u) << mail.at("error");
        EXPECT_EQ(mail.at("defects"), "0") << Get("/mail/last");
        EXPECT_LE(std::atoi(mail.at("longest-header-line").c_str()), 76) << Get("/mail/last");
        EXPECT_EQ(Collapsed(mail.at("from-names")), Hex(c.senderName8));
        EXPECT_EQ(mail.at("from-addresses"), c.senderAddress);
        EXPECT_EQ(Collapsed(mail.at("reply-to-names")), Hex(c.senderName8));
        EXPECT_EQ(mail.at("reply-to-addresses"), c.senderAddress);
        EXPECT_EQ(mail.at("to-names"), Hex(c.columnName8));
        EXPECT_EQ(mail.at("to-addresses"), c.columnAddress);
        EXPECT_EQ(mail.at("subject"), Hex(c.title8));
        for (unsigned char ch : Get("/mail/last"))
            ASSERT_LT(ch, 0x80u);
    }
    g_Settings.encoding = encodingBefore;
    g_Settings.SetMail("", "");
}
