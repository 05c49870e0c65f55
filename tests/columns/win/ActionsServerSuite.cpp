// The new-item actions of an RSS column updated from a feed server on 127.0.0.1, with a real
// mail server (aiosmtpd) beside it (both started by actions_test_server.py, whose HTTP port
// arrives in GP_ACTIONS_TEST_PORT): the mail as the server received it, the RSS 0.91 file
// read back by the feed parser, the program started with its parameters, the site icon.
#include "columns/CachePaths.h"
#include "columns/FeedParser.h"
#include "columns/NewItemActions.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/UpdateJob.h"
#include "foundation/Charset.h"
#include "foundation/HttpTransport.h"
#include "foundation/MemoryRequest.h"
#include "foundation/SmtpClient.h"
#include "foundation/SmtpMessage.h"
#include "foundation/SmtpSocket.h"
#include "columns/JobLock.h"
#include "foundation/MemoryArchiveStream.h"
#include "foundation/Archive.h"
#include "foundation/TextHelpers.h"
#include "tests/support/TestSupport.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

std::string Url(const std::string& path) {
    const char* port = std::getenv("GP_ACTIONS_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

std::string Get(const std::string& path) {
    HTTP::CMemoryRequest request;
    request.Download(Url(path));
    return request.GetStatusCode() == 200 ? request.GetBody() : std::string();
}

int MailCount() {
    return std::atoi(Get("/mail/count").c_str());
}

template <class Pred> bool WaitFor(Pred pred, int seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The platform's transport, with the plain web port of 127.0.0.1 (where the update job asks
// for the site icon) taken to the test server's port.
class LoopbackTransport : public HTTP::CHttpTransport {
public:
    explicit LoopbackTransport(int port) : m_port(port), m_inner(HTTP::CreateHttpTransport()) {}
    bool OpenSession(const std::string& agent, const HTTP::CProxySettings::Values& proxy) override {
        return m_inner->OpenSession(agent, proxy);
    }
    void GoOnline() override { m_inner->GoOnline(); }
    bool Connect(const std::string& host, int port, bool secure,
                 const HTTP::CProxySettings::Values& proxy) override {
        if (host == "127.0.0.1" && port == 80)
            port = m_port;
        return m_inner->Connect(host, port, secure, proxy);
    }
    bool OpenRequest(const std::string& verb, const std::string& object,
                     const RequestOptions& options) override {
        return m_inner->OpenRequest(verb, object, options);
    }
    void SetProxyCredentials(const std::string& user, const std::string& password) override {
        m_inner->SetProxyCredentials(user, password);
    }
    void SetSiteCredentials(const std::string& user, const std::string& password) override {
        m_inner->SetSiteCredentials(user, password);
    }
    void IgnoreCertificateErrors() override { m_inner->IgnoreCertificateErrors(); }
    SendResult Send(const std::string& headers, const std::string& body) override {
        return m_inner->Send(headers, body);
    }
    bool QueryRawHeaders(std::string& raw) override { return m_inner->QueryRawHeaders(raw); }
    long Read(char* buffer, std::size_t size) override { return m_inner->Read(buffer, size); }
    void CloseRequest() override { m_inner->CloseRequest(); }
    void CloseConnection() override { m_inner->CloseConnection(); }
    void CloseSession() override { m_inner->CloseSession(); }

private:
    int m_port;
    std::unique_ptr<HTTP::CHttpTransport> m_inner;
};

bool RunUpdate(CRssColumn& column) {
    column.Update();
    const bool done = WaitFor([&] { return column.GetUpdateState() == CColumn::DONE; });
    column.SetUpdateState(CColumn::IDLE);
    return done;
}

class ActionsServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CSmtpClient::Startup());
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "IconCache");
        SetCacheDataFolder(m_dir.Path());
        m_smtpPort = std::atoi(Get("/smtp-port").c_str());
        ASSERT_GT(m_smtpPort, 0);
        g_Settings.smtpServer = "127.0.0.1";
        g_Settings.mail = "glimmer@example.org";
        SetNewItemMailPort(m_smtpPort);
        SetNewItemMailSubject("feed %s updated");
        CUpdateHooks hooks;
        hooks.runNewItemActions = &RunNewItemActions;
        SetUpdateHooks(hooks);
        const int httpPort = std::atoi(std::getenv("GP_ACTIONS_TEST_PORT"));
        CUpdateJob::SetTransportFactory([httpPort] {
            return std::unique_ptr<HTTP::CHttpTransport>(new LoopbackTransport(httpPort));
        });
    }

    void TearDown() override {
        SetUpdateHooks(CUpdateHooks());
        CUpdateJob::SetTransportFactory(nullptr);
    }

    std::unique_ptr<CRssColumn> Column() {
        auto column = std::make_unique<CRssColumn>();
        column->SetId(7);
        column->SetTitle("Actions");
        column->SetUrl(Url("/feed"));
        column->SetPopup(false);
        return column;
    }

    TestSupport::TempDir m_dir;
    int m_smtpPort = 0;
};

} // namespace

TEST_F(ActionsServer, NewItemsRunEveryAction) {
    const std::string recordFile = m_dir.File("record.txt");
    ASSERT_TRUE(SetEnvironmentVariableA("GP_RECORD_FILE", recordFile.c_str()));
    const std::string argument = m_dir.File("with blank") + "\\arg file.txt";
    const int mailsBefore = MailCount();

    auto column = Column();
    column->SetActions(true, true, true, true);
    column->SetAutosaveFile(m_dir.File("autosave.xml"));
    column->SetProgramPath(std::string(GP_RECORD_ARGS_PATH) + " " + argument);
    column->SetMailAddress("reader@example.org");
    ASSERT_TRUE(RunUpdate(*column));
    ASSERT_EQ(column->GetLastResult(), 0);
    const std::vector<CItemRef> items = column->GetItems();
    ASSERT_EQ(items.size(), 3u);

    // One mail, received intact.
    ASSERT_EQ(MailCount(), mailsBefore + 1);
    EXPECT_EQ(Get("/mail/envelope"), "glimmer@example.org\nreader@example.org");
    const std::string mail = Get("/mail/last");
    const std::size_t split = mail.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << mail;
    const std::string headers = mail.substr(0, split + 2);
    const std::string body = mail.substr(split + 4);
    EXPECT_NE(headers.find("\r\nSubject: feed " + column->GetTitle() + " updated\r\n"),
              std::string::npos)
        << headers;
    EXPECT_NE(headers.find("To: reader@example.org\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Reply-To: glimmer@example.org\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
    EXPECT_NE(headers.find("\r\nFrom: glimmer@example.org\r\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("\r\nMessage-ID: <"), std::string::npos) << headers;
    EXPECT_EQ(headers.compare(0, 6, "Date: "), 0);
    // The "." line did not end the data, the line starting with "." kept its one dot, and
    // "QUIT" stayed text; the feed's UTF-8 text arrives as UTF-8.
    EXPECT_NE(body.find("First line\r\n=2E\r\n=2Edotted start\r\nQUIT"), std::string::npos) << body;
    EXPECT_NE(body.find("Caf=C3=A9 news"), std::string::npos) << body;

    // The RSS file is UTF-8, as it says, and reads back with the same items.
    CFeedChannel channel;
    std::string encoding;
    std::string saved = TestSupport::ReadFile(m_dir.File("autosave.xml"));
    EXPECT_TRUE(IsValidUtf8(saved));
    ConvertCharset(saved, CharsetUtf8, GetDisplayCharset());
    ASSERT_TRUE(ParseFeed(channel, encoding, saved, 0));
    EXPECT_EQ(encoding, "utf-8");
    EXPECT_EQ(channel.GetTitle(), "Actions & Co");
    EXPECT_EQ(channel.GetLink(), "http://example.org/?a=1&b=2");
    ASSERT_EQ(channel.GetItems().size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(channel.GetItems()[i]->GetTitle(), items[i]->GetTitle());
        EXPECT_EQ(channel.GetItems()[i]->GetLink(), items[i]->GetLink());
    }
    EXPECT_EQ(items[0]->GetLink(), "http://example.org/cafe?x=1&y=2");

    // The program got the whole rest of the command line as its parameters.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(recordFile); }));
    std::vector<std::string> lines;
    SplitLines(TestSupport::ReadFile(recordFile), lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find(argument), std::string::npos) << lines[0];
    std::string rest = lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i)
        rest += " " + lines[i];
    EXPECT_EQ(rest, argument);

    // The site's icon was fetched into the icon cache.
    const std::string icon = TestSupport::ReadFile(m_dir.Path() + "\\IconCache\\127.0.0.1.ico");
    EXPECT_EQ(icon, Get("/favicon.ico"));
    EXPECT_FALSE(icon.empty());
}

TEST_F(ActionsServer, RefusedRecipientSendsNothing) {
    const int mailsBefore = MailCount();
    auto column = Column();
    column->SetActions(false, false, true, true);
    column->SetMailAddress("refuse@example.org");
    ASSERT_TRUE(RunUpdate(*column));
    EXPECT_FALSE(SendNewItemsMail(*column));
    EXPECT_EQ(MailCount(), mailsBefore);
    // The same column with a good address goes through.
    column->SetMailAddress("reader@example.org");
    EXPECT_TRUE(SendNewItemsMail(*column));
    EXPECT_EQ(MailCount(), mailsBefore + 1);
}

TEST_F(ActionsServer, NoMailServerOrNoActionSendsNothing) {
    const int mailsBefore = MailCount();
    auto column = Column();
    column->SetActions(false, false, false, true);
    column->SetMailAddress("reader@example.org");
    ASSERT_TRUE(RunUpdate(*column));
    g_Settings.smtpServer.clear();
    column->SetActions(false, false, true, true);
    EXPECT_FALSE(SendNewItemsMail(*column));
    EXPECT_EQ(MailCount(), mailsBefore);
}

// A mail server that answers one byte every ten seconds: while the column's mail action talks
// to it, the update's merge is over and the job's lock is free, so a save of the tree stores
// the column at once; a cancel ends the conversation, and no mail goes out.
TEST_F(ActionsServer, ASlowMailServerHoldsNoLock) {
    const int slowPort = std::atoi(Get("/slow-smtp-port").c_str());
    ASSERT_GT(slowPort, 0);
    SetNewItemMailPort(slowPort);
    const int connections = std::atoi(Get("/slow/connections").c_str());
    const int mailsBefore = MailCount();

    auto column = Column();
    column->SetActions(false, false, true, true);
    column->SetMailAddress("reader@example.org");
    column->Update();
    ASSERT_TRUE(WaitFor([&] { return std::atoi(Get("/slow/connections").c_str()) > connections; }))
        << "the mail action never reached the slow server";
    EXPECT_EQ(column->GetItems().size(), 3u);
    EXPECT_EQ(column->GetUpdateState(), CColumn::RUNNING);
    ASSERT_NE(column->GetJobLock(), nullptr);
    EXPECT_FALSE(column->GetJobLock()->IsHeld());
    CMemoryArchiveStream stream;
    {
        CArchive ar(stream, CArchive::Storing);
        column->Store(ar);
        EXPECT_FALSE(ar.HasWriteError());
    }
    EXPECT_GT(stream.Bytes().size(), 0u);

    column->CancelUpdate();
    EXPECT_EQ(column->GetUpdateState(), CColumn::IDLE);
    EXPECT_EQ(MailCount(), mailsBefore);
}
