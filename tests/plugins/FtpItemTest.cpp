// The FTP plug-in's portable half: settings text, sizes, dates, addresses.
#include "plugins/FtpItem.h"
#include "plugins/FtpSettings.h"

#include <gtest/gtest.h>

#include <string>

// Sizes are whole kilobytes rounded up, never below 1 KB, with commas between thousands: 1025
// bytes gives 2 KB, and a high word of 1 counts 2^32 bytes, 4,294,967,296 / 1024 = 4,194,304 KB.
TEST(FtpItem, FileSizes) {
    // The size comes in two 32-bit halves, low word and high word.
    const struct {
        std::uint32_t low, high;
        const char* text;
    } cases[] = {{0, 0, "1 KB"},
                 {1024, 0, "1 KB"},
                 {1025, 0, "2 KB"},
                 {1234 * 1024, 0, "1,234 KB"},
                 {1048576000u, 0, "1,024,000 KB"},
                 {0, 1, "4,194,304 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.low, c.high), c.text) << c.low << " " << c.high;
}

// The host may carry a scheme in either case, a trailing slash, a base path or its own port; port
// 21 and port 0 are left out of the address.
TEST(FtpItem, Addresses) {
    const struct {
        const char* host;
        int port;
        const char *path, *file, *address;
    } cases[] = {
        {"ftp.example.org", 21, "pub", "f.txt", "ftp://ftp.example.org/pub/f.txt"},
        {"ftp.example.org/", 0, "/pub/", "f.txt", "ftp://ftp.example.org/pub/f.txt"},
        {"ftp://ftp.example.org", 21, "/pub", "f.txt", "ftp://ftp.example.org/pub/f.txt"},
        {"FTP://ftp.example.org", 21, "/pub", "f.txt", "ftp://ftp.example.org/pub/f.txt"},
        {"ftp.example.org", 21, "", "f.txt", "ftp://ftp.example.org/f.txt"},
        {"ftp.example.org", 21, "/", "f.txt", "ftp://ftp.example.org/f.txt"},
        // Another port is kept; one written with the host is not doubled.
        {"127.0.0.1", 2121, "/pub", "a<b>&c.txt", "ftp://127.0.0.1:2121/pub/a%3Cb%3E%26c.txt"},
        {"ftp://127.0.0.1:2121/", 2121, "pub", "f.txt", "ftp://127.0.0.1:2121/pub/f.txt"},
        {"ftp://h/base/", 990, "/pub/", "f.txt", "ftp://h:990/base/pub/f.txt"},
        // Every byte a link cannot carry is percent-encoded, the path's too.
        {"h", 21, "/my files/100%", "x #1?.txt", "ftp://h/my%20files/100%25/x%20%231%3F.txt"},
        {"h", 21, "/pub", "Caf\xE9 \"q\".txt", "ftp://h/pub/Caf%E9%20%22q%22.txt"},
        {"h", 21, "/pub", "a-b_c~d.(1),e;f=g+h@i!$'*:j.txt",
         "ftp://h/pub/a-b_c~d.(1),e;f=g+h@i!$'*:j.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFtpAddress(c.host, c.port, c.path, c.file), c.address)
            << c.host << " " << c.path;
    // The host to connect to loses its scheme and everything from the first slash; a bare scheme
    // leaves an empty host.
    EXPECT_EQ(FtpConnectHost("ftp://ftp.example.org/pub"), "ftp.example.org");
    EXPECT_EQ(FtpConnectHost("FTP://h"), "h");
    EXPECT_EQ(FtpConnectHost("ftp://"), "");
}

TEST(FtpItem, DatesAndItem) {
    EXPECT_EQ(FormatFtpDate({2024, 12, 2, 1, 9, 5, 7}), "Mon, 02 Dec 2024 09:05:07 GMT");
    // A month of 13 gives the text "error" instead of a date.
    EXPECT_EQ(FormatFtpDate({2024, 13, 2, 1, 9, 5, 7}), "error");
    // Ten bytes show as 1 KB; title and description are XML-escaped, and the link is
    // percent-encoded.
    EXPECT_EQ(MakeFtpItem("h", 21, "p", "a<b>.txt", 10, 0, {2024, 12, 2, 1, 9, 5, 7}),
              "<item><title>a&lt;b&gt;.txt</title><link>ftp://h/p/a%3Cb%3E.txt</link>"
              "<published>Mon, 02 Dec 2024 09:05:07 GMT</published><description>a&lt;b&gt;.txt"
              "&lt;br&gt;file size: 1 KB&lt;br&gt;last updated: Mon, 02 Dec 2024 09:05:07 GMT"
              "</description></item>");
}

TEST(FtpSettings, TextRoundTripAndDefaults) {
    CFtpSettings written;
    written.host = "ftp://h";
    written.path = "/pub";
    written.login = "anonymous";
    written.password = "a<b";
    written.passive = true;
    written.port = 2121;
    const std::string text = WriteFtpSettings(written);
    // The password's "<" is escaped in the written text.
    EXPECT_EQ(text, "<ftp><host>ftp://h</host><path>/pub</path><login>anonymous</login>"
                    "<password>a&lt;b</password><pasive>true</pasive><port>2121</port></ftp>");
    CFtpSettings read;
    ASSERT_TRUE(ReadFtpSettings(text.c_str(), static_cast<int>(text.size()), read));
    EXPECT_EQ(read.password, "a<b");
    EXPECT_TRUE(read.passive);
    EXPECT_EQ(read.port, 2121);

    // Reading into the same object resets what the text leaves out: path, passive and port drop
    // back to empty, false and 0, and only lower-case "true" counts as passive.
    const std::string hostOnly = "<ftp><host>h</host><pasive>TRUE</pasive></ftp>";
    ASSERT_TRUE(ReadFtpSettings(hostOnly.c_str(), static_cast<int>(hostOnly.size()), read));
    EXPECT_EQ(read.path, "");
    EXPECT_FALSE(read.passive);
    EXPECT_EQ(read.port, 0);
    const std::string noHost = "<ftp><path>p</path></ftp>";
    // Settings without a host are refused.
    EXPECT_FALSE(ReadFtpSettings(noHost.c_str(), static_cast<int>(noHost.size()), read));
}
