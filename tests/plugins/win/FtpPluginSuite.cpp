// Wrenfold, the FTP plug-in, loaded by the program's host and run against Debian's pyftpdlib
// on 127.0.0.1 (tests/plugins/ftp_test_server.py): files become items (folders do not),
// passive and active, an "ftp://" host, an empty folder, a listing beyond 64 K, and a stopped
// server that leaves the column's items.
#include "columns/PluginColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "tests/plugins/win/PluginTestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace PluginTestHost;

namespace {

class FtpPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("GP_Ftp_TEST_PORT");
        ASSERT_NE(port, nullptr);
        m_port = port;
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        LoadBuiltPlugins();
        m_plugin = g_PluginHost.FindByName("Wrenfold");
        ASSERT_NE(m_plugin, nullptr);
    }
    void TearDown() override { g_PluginHost.Clear(); }

    std::string Settings(const std::string& host, const std::string& path, bool passive,
                         const std::string& login = "reader",
                         const std::string& password = "p&lt;ss&amp;w") const {
        return "<ftp><host>" + host + "</host><path>" + path + "</path><login>" + login +
               "</login><password>" + password + "</password><pasive>" +
               (passive ? "true" : "false") + "</pasive><port>" + m_port + "</port></ftp>";
    }

    // The RSS text, or the result when the update failed.
    std::string Update(const std::string& settings) const { return m_plugin->RunUpdate(settings); }

    std::string m_port;
    PluginRef m_plugin;
};

} // namespace

TEST_F(FtpPlugin, ListsFilesPassiveAndActive) {
    for (bool passive : {true, false}) {
        const std::string rss = Update(Settings("127.0.0.1", "/", passive));
        SCOPED_TRACE(passive ? "passive" : "active");
        // The server listens on a port of its own, which the link keeps.
        EXPECT_NE(rss.find("<item><title>notes.txt</title><link>ftp://127.0.0.1:" + m_port +
                           "/notes.txt</link>"),
                  std::string::npos)
            << rss;
        EXPECT_NE(rss.find("file size: 2 KB"), std::string::npos);
        EXPECT_NE(rss.find("<title>empty.dat</title>"), std::string::npos);
        EXPECT_NE(rss.find("<title>report.txt</title>"), std::string::npos);
        EXPECT_EQ(rss.find("<title>sub</title>"), std::string::npos) << "folders are no items";
        EXPECT_EQ(rss.find("<title>emptydir</title>"), std::string::npos);
        EXPECT_NE(rss.find(" GMT</published>"), std::string::npos);
    }
    // Anonymous, a host written as an address, a path inside.
    const std::string inner = Update(Settings("ftp://127.0.0.1/", "/sub/", true, "anonymous", ""));
    EXPECT_NE(inner.find("<link>ftp://127.0.0.1:" + m_port + "/sub/inner.txt</link>"),
              std::string::npos)
        << inner;
    // An empty folder is a feed without items.
    EXPECT_EQ(Update(Settings("127.0.0.1", "/emptydir", true)), "<rss><channel></channel></rss>");
    // Refused: no host, a wrong password.
    for (const std::string& bad : {Settings("", "/", true), Settings("ftp://", "/", true),
                                   Settings("127.0.0.1", "/", true, "reader", "wrong")}) {
        const int result = m_plugin->Update(bad.c_str(), static_cast<int>(bad.size()), nullptr, 0);
        EXPECT_EQ(result, -1) << bad;
    }
}

TEST_F(FtpPlugin, ColumnUpdatesThroughTheHost) {
    // A listing beyond the first 64 K buffer.
    CPluginColumn many;
    many.SetPluginName("Wrenfold");
    many.SetPluginSettings(Settings("127.0.0.1", "/many", true));
    many.Update();
    ASSERT_TRUE(WaitDone(many));
    EXPECT_EQ(many.GetLastResult(), ResultOk);
    EXPECT_EQ(many.GetItemCount(), 100) << "a listing beyond 64 K is a feed";

    CPluginColumn column;
    column.SetPluginName("Wrenfold");
    column.SetPluginSettings(Settings("127.0.0.1", "/", false));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3) << "a second update merges without duplicates";
    EXPECT_EQ(column.GetNewCount(), 0);

    // The server ends: the update fails and the items stay.
    const std::string stop = Settings("127.0.0.1", "/", true, "stop", "stop");
    m_plugin->Update(stop.c_str(), static_cast<int>(stop.size()), nullptr, 0);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_NE(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 3);
}

// Stop returns at once while the library waits on a server that accepted and never greets;
// the column is left idle without an error.
TEST_F(FtpPlugin, StopReturnsAtOnceAgainstAStalledServer) {
    CWinsock winsock;
    CStalledPeer peer;
    ASSERT_NE(peer.GetPort(), 0);
    m_port = std::to_string(peer.GetPort());
    CPluginColumn column;
    column.SetPluginName("Wrenfold");
    column.SetPluginSettings(Settings("127.0.0.1", "/", true));
    EXPECT_LT(SecondsToStopAStalledUpdate(column), 1.0);
    EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_TRUE(EndAbandonedCall(column, peer));
}
