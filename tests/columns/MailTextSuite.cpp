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
