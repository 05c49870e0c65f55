// Passwords go only where they were given, against real servers on WinInet: 127.0.0.1 sends
// every request on to 127.0.0.2, which asks for a Basic login and records all it receives
// (redirect_login_test_server.py, started by run_with_server.py with "FIRST,SECOND" in
// GP_REDIRECT_TEST_PORTS). A request with a login or a password in its address, a feed
// column with a login, a blog post and a journal post, each redirected: the second server
// gets no login, no password and no post, and the user reads which servers and why.
#include "blog/BlogPosting.h"
#include "columns/CachePaths.h"
#include "columns/RssColumn.h"
#include "columns/UpdateResult.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Takes the text before the first comma, so "FIRST,SECOND" gives "FIRST"; without the variable it
// falls back to port 1, but SetUp stops each test before that matters.
std::string FirstPort() {
    const char* text = std::getenv("GP_REDIRECT_TEST_PORTS");
    const std::string all = text ? text : "1,1";
    return all.substr(0, all.find(','));
}

std::string First(const std::string& path) {
    return "http://127.0.0.1:" + FirstPort() + path;
}

// What reached 127.0.0.2 since the last call.
std::string TakeReceived() {
    HTTP::CMemoryRequest request;
    // Because clear=1 empties the record, each case reads only what its own requests caused.
    request.Download(First("/log?clear=1"));
    return request.GetBody();
}

// Three marks of a leak: an Authorization header (the Basic login), the test password anywhere
// (also inside an address), and "methodCall", the root element of an XML-RPC request body, which
// shows a forwarded post.
bool HoldsNoSecret(const std::string& received) {
    return received.find("Authorization") == std::string::npos &&
           received.find("hunter2") == std::string::npos &&
           received.find("methodCall") == std::string::npos;
}

// The user's message must name both the host that was asked and the host the redirect pointed to.
bool NamesBothHosts(const std::string& words) {
    return words.find("127.0.0.1") != std::string::npos &&
           words.find("127.0.0.2") != std::string::npos;
}

class RedirectLogin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("GP_REDIRECT_TEST_PORTS"), nullptr) << "run through ctest";
        // A direct connection keeps WinInet from sending the loopback requests through a system
        // proxy.
        HTTP::g_ProxySettings.Set({HTTP::CProxySettings::ModeDirect, "", 0, "", ""});
        // The Cache subfolder is created before the temporary folder becomes the cache data
        // folder, so the feed column updates run against it.
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        SetCacheDataFolder(m_dir.Path());
        // Drops whatever an earlier test left on the second server.
        TakeReceived();
    }
    TestSupport::TempDir m_dir;
};

// Update finishes asynchronously, so this polls every 5 ms for DONE and gives up after 60 seconds;
// on success it puts the state back to IDLE.
bool RunUpdate(CRssColumn& column) {
    column.Update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

} // namespace

TEST_F(RedirectLogin, ARequestSendsItsLoginToNoOtherHost) {
    const struct {
        const char* name;
        const char* path;
        bool inAddress;
    } cases[] = {
        {"login, 302", "/temporary/private.xml", false},
        {"login, 301", "/permanent/private.xml", false},
        {"password in the address, 302", "/temporary/private.xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTTP::CMemoryRequest request;
        std::string url = First(c.path);
        if (c.inAddress) {
            url.insert(7, "reader:hunter2@");
        } else {
            request.SetUserName("reader");
            request.SetPassword("hunter2");
        }
        // If Download throws nothing, code stays 0 and the ErrorLoginElsewhere check below fails.
        int code = 0;
        std::string words;
        try {
            request.Download(url);
        } catch (const HTTP::CHttpExeption& e) {
            code = e.GetCode();
            words = e.GetText();
        }
        const std::string received = TakeReceived();
        // The path seen is the redirect target's, so the redirect was followed, only without the
        // login.
        EXPECT_NE(received.find("GET /private.xml"), std::string::npos) << received;
        EXPECT_TRUE(HoldsNoSecret(received)) << received;
        EXPECT_EQ(code, HTTP::ErrorLoginElsewhere) << words;
        EXPECT_TRUE(NamesBothHosts(words)) << words;
    }
}

TEST_F(RedirectLogin, AFeedWithALoginSaysWhyAndKeepsItsAddress) {
    const struct {
        const char* name;
        const char* path;
        std::int32_t result;
    } cases[] = {
        {"302 to a login", "/temporary/private.xml", ResultLoginElsewhere},
        {"301 to a login", "/permanent/private.xml", ResultLoginElsewhere},
        {"301 to an open feed", "/permanent/public.xml", ResultMovedKept},
    };
    // Each column in the loop gets its own id.
    std::int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRssColumn column;
        column.SetId(id++);
        column.SetTitle("Private");
        column.SetPopup(false);
        column.SetUrl(First(c.path));
        column.SetLogin("reader");
        column.SetPassword("hunter2");
        ASSERT_TRUE(RunUpdate(column));
        const std::string received = TakeReceived();
        // An empty record would mean the second host was never asked, so HoldsNoSecret would prove
        // nothing.
        EXPECT_FALSE(received.empty()) << "the redirect was not followed";
        EXPECT_TRUE(HoldsNoSecret(received)) << received;
        // An open feed behind a 301 still gives ResultMovedKept rather than success, and HasError
        // holds in every case.
        EXPECT_EQ(column.GetLastResult(), c.result);
        EXPECT_TRUE(column.HasError());
        // The address stays as entered even after a permanent redirect.
        EXPECT_EQ(column.GetUrl(), First(c.path)) << "the column moved to the other host";
        // What the feed view shows.
        const std::string words =
            UpdateErrorPlainText(column.GetLastResult(), column.GetLastResultDetail());
        EXPECT_TRUE(NamesBothHosts(words)) << words;
        EXPECT_EQ(words.find("hunter2"), std::string::npos) << words;
    }
}

TEST_F(RedirectLogin, ABlogPostGoesToNoOtherHost) {
    CBlogPostContext context;
    context.settings.tool = "built in";
    context.settings.service = "Blogger";
    context.settings.user = "writer";
    context.settings.password = "hunter2";
    context.encoding = 1;
    context.bloggerEndpoint = First("/temporary/api/RPC2");
    context.applicationKey = kBloggerApplicationKey;
    EXPECT_FALSE(PublishBlogPost(context, "title", "body", ""));
    // An empty record here means the post body never reached the second host.
    EXPECT_EQ(TakeReceived(), "") << "the other host got the post";
    // Exactly one message, and it names both hosts.
    ASSERT_EQ(context.messages.size(), 1u);
    EXPECT_TRUE(NamesBothHosts(context.messages[0].text)) << context.messages[0].text;

    CBlogPostContext journal;
    journal.settings.tool = "built in";
    journal.settings.service = "LiveJournal";
    journal.settings.user = "writer";
    journal.settings.password = "hunter2";
    journal.encoding = 1;
    // The journal case uses a 301 where the blog case used a 302.
    journal.journalEndpoint = First("/permanent/interface/xmlrpc");
    EXPECT_FALSE(PublishBlogPost(journal, "title", "body", ""));
    EXPECT_EQ(TakeReceived(), "") << "the other host got the post";
    ASSERT_EQ(journal.messages.size(), 1u);
    EXPECT_TRUE(NamesBothHosts(journal.messages[0].text)) << journal.messages[0].text;
}
