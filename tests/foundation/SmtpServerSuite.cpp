// The SMTP client against a real mail server (aiosmtpd, started beside an HTTP side that hands
// out what it received by actions_test_server.py; the HTTP port arrives in
// GP_ACTIONS_TEST_PORT): the body arrives as written (a "." line, lines starting with ".",
// UTF-8 text, all quoted-printable), header values add no headers, refusals stop the send, every
// recipient list reaches the envelope.
#include "foundation/SmtpClient.h"
#include "foundation/SmtpMessage.h"
#include "foundation/SmtpSocket.h"
#include "foundation/Thread.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <gtest/gtest.h>

namespace {

int HttpPort() {
    const char* port = std::getenv("GP_ACTIONS_TEST_PORT");
    return port ? std::atoi(port) : 1;
}

// A plain HTTP/1.0 GET over our own socket: the body, or empty on any failure.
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

int MailCount() {
    return std::atoi(Get("/mail/count").c_str());
}

class SmtpServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CSmtpClient::Startup());
        m_port = std::atoi(Get("/smtp-port").c_str());
        ASSERT_GT(m_port, 0);
        m_message.sender = "glimmer@example.org";
        m_message.replyTo = "glimmer@example.org";
    }

    bool Send() {
        CSmtpClient client;
        if (!client.Hello("127.0.0.1", m_port))
            return false;
        const bool sent = client.SendMessage(m_message);
        EXPECT_TRUE(client.Quit());
        return sent;
    }

    int m_port = 0;
    CSmtpMessage m_message;
};

} // namespace

TEST_F(SmtpServer, BodyArrivesAsWritten) {
    m_message.AddRecipient("reader@example.org");
    m_message.subject = "feed Caf\xC3\xA9\r\nBcc: victim@example.org updated";
    m_message.body =
        "first\n.\n..two dots\n.one dot\r\nQUIT\rRSET\n\nna\xC3\xAFve \xC3\xA9t\xC3\xA9\n";
    const int before = MailCount();
    ASSERT_TRUE(Send());
    ASSERT_EQ(MailCount(), before + 1);
    EXPECT_EQ(Get("/mail/envelope"), "glimmer@example.org\nreader@example.org");
    const std::string mail = Get("/mail/last");
    const std::size_t split = mail.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    const std::string headers = mail.substr(0, split + 2);
    EXPECT_EQ(mail.substr(split + 4),
              "first\r\n=2E\r\n=2E.two dots\r\n=2Eone dot\r\nQUIT\r\nRSET\r\n"
              "\r\nna=C3=AFve =C3=A9t=C3=A9\r\n");
    EXPECT_EQ(headers.find("\nBcc:"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Subject: =?utf-8?B?"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Content-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
}

TEST_F(SmtpServer, EveryListReachesTheEnvelopeAndBccStaysHidden) {
    m_message.AddRecipient("to@example.org", "To Person");
    m_message.AddRecipient("cc@example.org", "", CSmtpMessage::Cc);
    m_message.AddRecipient("bcc@example.org", "", CSmtpMessage::Bcc);
    m_message.body = "x";
    ASSERT_TRUE(Send());
    EXPECT_EQ(Get("/mail/envelope"),
              "glimmer@example.org\nto@example.org\ncc@example.org\nbcc@example.org");
    const std::string mail = Get("/mail/last");
    EXPECT_NE(mail.find("To: To Person <to@example.org>\r\n"), std::string::npos);
    EXPECT_NE(mail.find("Cc: cc@example.org\r\n"), std::string::npos);
    EXPECT_EQ(mail.find("bcc@example.org"), std::string::npos);
}

TEST_F(SmtpServer, RefusalsStopTheSend) {
    const int before = MailCount();
    // A refused recipient: no DATA follows.
    m_message.AddRecipient("refuse@example.org");
    m_message.body = "never";
    EXPECT_FALSE(Send());
    // A recipient that is no address is not sent at all.
    m_message.to = {"<reader@example.org\r\nDATA>"};
    EXPECT_FALSE(Send());
    // Nor is a sender without one.
    m_message.to = {"<reader@example.org>"};
    m_message.sender = "nobody";
    EXPECT_FALSE(Send());
    EXPECT_EQ(MailCount(), before);
}

TEST_F(SmtpServer, NoServerNoMail) {
    CSmtpClient client;
    // Nothing listens on port 1 of the loopback.
    EXPECT_FALSE(client.Hello("127.0.0.1", 1));
    EXPECT_FALSE(client.IsConnected());
    m_message.AddRecipient("reader@example.org");
    EXPECT_FALSE(client.SendMessage(m_message));
}

// The connection's failures come back as results, never as a signal: a name that does not
// resolve, a port nobody listens on, a peer that has closed, a socket closed here.
TEST_F(SmtpServer, SocketFailuresAreReturned) {
    CSmtpSocket socket;
    for (const char* host : {"no-such-host.invalid", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(socket.Connect(host, 1));
        EXPECT_FALSE(socket.IsOpen());
    }
    ASSERT_TRUE(socket.Connect("127.0.0.1", HttpPort()));
    ASSERT_TRUE(socket.Send("GET /smtp-port HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    char buffer[4096];
    int n = 0;
    while ((n = socket.Receive(buffer, sizeof buffer)) > 0) {
    }
    EXPECT_EQ(n, 0);
    // The first writes may still be taken before the peer's reset arrives.
    bool sent = true;
    for (int i = 0; i < 64 && sent; ++i)
        sent = socket.Send(std::string(65536, 'x'));
    EXPECT_FALSE(sent);
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.Send("x"));
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), -1);
}

namespace {

// Says HELO to a server from a thread of its own, as an update's worker does.
class CHelloThread : public CThread {
public:
    explicit CHelloThread(int port) : m_port(port) {}
    ~CHelloThread() override { Stop(); }
    std::atomic<int> result{-1};

protected:
    int Run() override {
        CSmtpClient client;
        result.store(client.Hello("127.0.0.1", m_port) ? 1 : 0);
        return 0;
    }

private:
    int m_port;
};

} // namespace

// A mail server that answers one byte every ten seconds holds the client until the
// conversation's deadline at most, and a stop of the thread the client runs on ends the wait
// at once: an update's cancel and the program's close never wait for a mail server.
TEST_F(SmtpServer, ASlowServerHoldsTheClientOnlyToItsDeadlineOrAStop) {
    using Clock = std::chrono::steady_clock;
    const int slowPort = std::atoi(Get("/slow-smtp-port").c_str());
    ASSERT_GT(slowPort, 0);
    {
        CSmtpSocket::SetTimeLimits(1000, 1500);
        CSmtpClient client;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(client.Hello("127.0.0.1", slowPort));
        // The greeting alone takes minutes to arrive.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
        CSmtpSocket::SetTimeLimits(0, 0);
    }
    const int before = std::atoi(Get("/slow/connections").c_str());
    CHelloThread thread(slowPort);
    ASSERT_TRUE(thread.Start());
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
    while (std::atoi(Get("/slow/connections").c_str()) == before && Clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GT(std::atoi(Get("/slow/connections").c_str()), before);
    const Clock::time_point stop = Clock::now();
    thread.Stop();
    EXPECT_LT(Clock::now() - stop, std::chrono::seconds(5));
    EXPECT_EQ(thread.result.load(), 0);
}
