// Quarrytab, the web-mail plug-in, loaded by the program's host and run against a loopback
// HTTP server playing the service (tests/plugins/webmail_test_server.py): the form-encoded
// login, the redirect with cookies, the ".done" page, the inbox listing's new messages; a
// second update adds nothing, and a stopped server leaves the column's items.
#include "columns/PluginColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/Archive.h"
#include "tests/plugins/win/PluginTestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace PluginTestHost;

namespace {

class WebmailPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("GP_Webmail_TEST_PORT");
        ASSERT_NE(port, nullptr);
        // The tests' build of the library signs in where this says: the loopback server.
        const std::string host = std::string("QUARRYTAB_LOGIN_HOST=127.0.0.1:") + port;
        _putenv(host.c_str());
        SetArchiveVersion(ARCHIVE_VERSION_CURRENT);
        LoadBuiltPlugins();
        m_plugin = g_PluginHost.FindByName("Quarrytab");
        ASSERT_NE(m_plugin, nullptr);
    }
    void TearDown() override { g_PluginHost.Clear(); }

    static std::string Settings(const std::string& login, const std::string& password) {
        return "<mail><login>" + login + "</login><password>" + password + "</password></mail>";
    }

    PluginRef m_plugin;
};

} // namespace

TEST_F(WebmailPlugin, SignsInAndListsNewMessages) {
    const std::string rss = m_plugin->RunUpdate(Settings("ann", "p&amp;ss=w&lt;rd"));
    EXPECT_EQ(rss, "<rss><channel>"
                   "<item><title>Quarterly &lt;numbers&gt; & notes</title>"
                   "<link>mailto:&lt;b&gt;Ann&lt;/b&gt; &lt;ann@x&gt;</link>"
                   "<published>Mon 12/02</published>"
                   "<content>Quarterly &lt;numbers&gt; & notes</content></item>"
                   "<item><title>Lunch?</title><link>mailto:Bob</link>"
                   "<published>Tue 12/03</published><content>Lunch?</content></item>"
                   "</channel></rss>");
    // A wrong password gives a page without ".done"; unreadable settings make no request.
    for (const std::string& bad :
         {Settings("ann", "p&amp;ss"), std::string("<mail><login>ann</login></mail>")}) {
        EXPECT_EQ(m_plugin->Update(bad.c_str(), static_cast<int>(bad.size()), nullptr, 0), -1)
            << bad;
    }
}

TEST_F(WebmailPlugin, ColumnUpdatesThroughTheHost) {
    CPluginColumn column;
    column.SetPluginName("Quarrytab");
    column.SetPluginSettings(Settings("ann", "p&amp;ss=w&lt;rd"));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 2);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 2) << "a second update merges without duplicates";
    EXPECT_EQ(column.GetNewCount(), 0);

    // The sign-in refused: the update failed (the plug-in says no more), the items stay.
    column.SetPluginSettings(Settings("ann", "p&amp;ss"));
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_EQ(column.GetLastResult(), ResultError);
    EXPECT_TRUE(column.HasError());
    EXPECT_EQ(column.GetItemCount(), 2);
    column.SetPluginSettings(Settings("ann", "p&amp;ss=w&lt;rd"));

    const std::string stop = Settings("stop", "x");
    m_plugin->Update(stop.c_str(), static_cast<int>(stop.size()), nullptr, 0);
    column.Update();
    ASSERT_TRUE(WaitDone(column));
    EXPECT_NE(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetItemCount(), 2);
}

// Stop returns at once while the library waits on a sign-in page that never comes; the
// column is left idle without an error.
TEST_F(WebmailPlugin, StopReturnsAtOnceAgainstAStalledServer) {
    CWinsock winsock;
    CStalledPeer peer;
    ASSERT_NE(peer.GetPort(), 0);
    const std::string host = "QUARRYTAB_LOGIN_HOST=127.0.0.1:" + std::to_string(peer.GetPort());
    _putenv(host.c_str());
    LoadBuiltPlugins();
    CPluginColumn column;
    column.SetPluginName("Quarrytab");
    column.SetPluginSettings(Settings("ann", "x"));
    EXPECT_LT(SecondsToStopAStalledUpdate(column), 1.0);
    EXPECT_EQ(column.GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_TRUE(EndAbandonedCall(column, peer));
}
