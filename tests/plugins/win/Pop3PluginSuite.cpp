// Heronslip, the POP3 plug-in, loaded by the program's host and run against the scripted
// POP3 server on 127.0.0.1:110 (tests/plugins/pop3_test_server.py): message headers become
// items, a second update adds none, a refused message costs no time-out, a mailbox beyond
// 64 K is still a feed, and a stopped server leaves the column's items.
#include "columns/PluginColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "foundation/Charset.h"
#include "tests/plugins/win/PluginTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace PluginTestHost;

namespace {

class Pop3Plugin : public ::testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("GP_Pop3_TEST_PORT");
        if (!port || std::string(port) != "110")
            GTEST_SKIP() << "127.0.0.1:110 could not be bound for the POP3 server";
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        LoadBuiltPlugins();
        m_plugin = g_PluginHost.FindByName("Heronslip");
        ASSERT_NE(m_plugin, nullptr);
    }
    void TearDown() override { g_PluginHost.Clear(); }

    static std::string Settings(const std::string& login, const std::string& password) {
        return "<mail><server>127.0.0.1</server><login>" + login + "</login><password>" + password +
               "</password></mail>";
    }

    CWinsock m_winsock;
    PluginRef m_plugin;
};

std::string Titles(const CFeedColumn& column) {
    std::string out;
    for (const auto& item : column.GetItems())
        out += (out.empty() ? "" : "|") + item->GetTitle();
    return out;
}

} // namespace

TEST_F(Pop3Plugin, RawUpdateFollowsTheCopyRule) {
    const std::string settings = Settings("ann", "s&lt;cret&amp;x");
    const int length =
        m_plugin->Update(settings.c_str(), static_cast<int>(settings.size()), nullptr, 0);
    ASSERT_GT(length, 0);
    std::string buffer(static_cast<std::size_t>(length) + 1, '#');
    EXPECT_EQ(m_plugin->Update(settings.c_str(), static_cast<int>(settings.size()), &buffer[0],
                               length - 1),
              -2);
    EXPECT_EQ(buffer[0], '#');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        m_plugin->Update(settings.c_str(), static_cast<int>(settings.size()), &buffer[0], length),
        0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800))
        << "the refused message is seen at once, not after the time-out";
    const std::string rss = buffer.c_str();
    EXPECT_EQ(rss.substr(0, 52), "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel>");
    EXPECT_NE(rss.find("<title>Quarterly numbers &lt;draft&gt; & notes</title>"),
              std::string::npos);
    EXPECT_NE(rss.find("<link>mailto:Ann Example &lt;ann@example.org&gt;</link>"),
              std::string::npos);
    EXPECT_NE(rss.find("<published>Mon, 02 Dec 2024 10:00:00 +0000</published>"),
              std::string::npos);
    EXPECT_NE(rss.find("<title>Lunch on Friday?</title>"), std::string::npos);
    EXPECT_NE(rss.find("<published></published>"), std::string::npos);
    EXPECT_EQ(rss.find("never listed"), std::string::npos);
    EXPECT_NE(rss.find("<title>Digest \xD0\x9F\xD1\x80\xD0\xB8</title>"), std::string::npos);

    // Refused: unreadable settings, a wrong password, a login that would inject a command.
    for (const std::string& bad :
         {std::string("<mail><server>127.0.0.1</server></mail>"), Settings("ann", "wrong"),
          Settings("ann\r\nSTAT", "s&lt;cret&amp;x")}) {
        EXPECT_EQ(m_plugin->Update(bad.c_str(), static_cast<int>(bad.size()), &buffer[0], length),
                  -1)
            << bad;
    }
}

// Subjects in UTF-8 (Q and B), ISO-8859-1, KOI8-R and an unknown charset, through the library
// and the host, read back from the column under a Western and a Cyrillic display code page:
// each shown as written where the code page has its letters, an unreadable letter as "?".
TEST_F(Pop3Plugin, SubjectsInEveryCharsetAreShownAsWritten) {
    const struct {
        const char* name;
        DisplayCharsetSource shown;
        std::vector<std::string> titles;
        const char* sender; // how the links begin
    } cases[] = {
        {"Western", [] { return CharsetCp1252; },
         {"Caf\xE9 au lait \x80"
          "5",
          "Cr\xE8me br\xFBl\xE9"
          "e",
          "a?b"},
         "mailto:Zo\xE9 "},
        {"Cyrillic", [] { return CharsetCp1251; },
         {"Caf au lait \x88"
          "5",
          "\xD1\xE2\xEE\xE4\xEA\xE0", "Cr me br l e", "\xCF\xF0\xE8", "a?b"},
         "mailto:Zo "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayCharsetSource before = SetDisplayCharsetSource(c.shown);
        CPluginColumn column;
        column.SetPluginName("Heronslip");
        column.SetPluginSettings(Settings("letters", "letters"));
        column.Update();
        const bool done = WaitDone(column);
        SetDisplayCharsetSource(before);
        ASSERT_TRUE(done);
        EXPECT_EQ(column.GetLastResult(), ResultOk);
        const std::string titles = Titles(column);
        for (const std::string& title : c.titles)
            EXPECT_NE(("|" + titles + "|").find("|" + title + "|"), std::string::npos)
                << title << " in " << titles;
        bool senderFound = false;
        for (const auto& item : column.GetItems())
            senderFound = senderFound || item->GetLink().rfind(c.sender, 0) == 0;
        EXPECT_TRUE(senderFound) << c.sender;
    }
}

TEST_F(Pop3Plugin, ColumnUpdatesThroughTheHost) {
    CPluginColumn column;
    column.SetPluginName("Heronslip");
    column.SetPluginSettings(Settings("ann", "s&lt;cret&amp;x"));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3);
    EXPECT_NE(Titles(column).find("Lunch on Friday?"), std::string::npos) << Titles(column);
    EXPECT_EQ(column.GetNewCount(), 3);

    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3) << "a second update merges without duplicates";
    EXPECT_EQ(column.GetNewCount(), 0);

    // A mailbox whose RSS text is beyond the first 64 K buffer.
    CPluginColumn big;
    big.SetPluginName("Heronslip");
    big.SetPluginSettings(Settings("big", "big"));
    big.Update();
    ASSERT_TRUE(WaitDone(big));
    EXPECT_EQ(big.GetLastResult(), ResultOk);
    EXPECT_EQ(big.GetItemCount(), 700);

    // The server stops listening: the update fails and the items stay.
    const std::string stop = Settings("stop", "stop");
    m_plugin->Update(stop.c_str(), static_cast<int>(stop.size()), nullptr, 0);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_NE(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3);
}
