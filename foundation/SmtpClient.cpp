/*
 * Speaks the client side of SMTP over a CSmtpSocket. Hello connects, waits for the 220 greeting
 * and sends HELO. SendMessage sends MAIL FROM, one RCPT TO per recipient, DATA and then the
 * message. Quit sends QUIT and closes the socket, and the destructor calls it. Every command goes
 * through Command, which sends a line and reads the whole, possibly multi-line, reply. m_connected
 * gates SendMessage and Quit.
 */
#include "foundation/SmtpClient.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

// A reply larger than this is not a reply of a mail server.
constexpr std::size_t kMaxReply = 65536;

// 2xx and 3xx replies count as success: 250 and 354 pass, 421 does not.
bool IsPositive(int code) {
    return code >= 200 && code < 400;
}

} // namespace

CSmtpClient::~CSmtpClient() {
    Quit();
}

// Returns the code of the final line once the reply is complete, 0 while more input is needed, and
// -1 for a line that does not start with three digits. "250-a\r\n250 b\r\n" gives 250, and
// "250-a\r\n" alone gives 0.
int CSmtpClient::ReplyCode(const std::string& reply) {
    // Lines are "ddd-text" while more follow and "ddd text" (or "ddd") on the last one.
    std::size_t start = 0;
    while (start < reply.size()) {
        const std::size_t end = reply.find("\r\n", start);
        if (end == std::string::npos)
            return 0;
        const std::string line = reply.substr(start, end - start);
        start = end + 2;
        if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            !std::isdigit(static_cast<unsigned char>(line[1])) ||
            !std::isdigit(static_cast<unsigned char>(line[2])))
            return -1;
        if (line.size() == 3 || line[3] == ' ')
            return std::stoi(line.substr(0, 3));
    }
    return 0;
}

// Returns 0 for a malformed or oversized reply, or when receiving fails or the connection closes.
// Each call replaces m_reply.
int CSmtpClient::ReadReply() {
    m_reply.clear();
    char buffer[4096];
    for (;;) {
        const int code = ReplyCode(m_reply);
        if (code != 0)
            return code < 0 ? 0 : code;
        // The size is checked before each receive, so a reply can exceed kMaxReply by up to one
        // buffer.
        if (m_reply.size() > kMaxReply)
            return 0;
        const int n = m_socket.Receive(buffer, sizeof buffer);
        if (n <= 0)
            return 0;
        m_reply.append(buffer, static_cast<std::size_t>(n));
    }
}

bool CSmtpClient::Command(const std::string& line) {
    if (!m_socket.Send(line))
        return false;
    return IsPositive(ReadReply());
}

bool CSmtpClient::Hello(const std::string& host, int port) {
    if (m_connected)
        Quit();
    if (!m_socket.Connect(host, port))
        return false;
    if (ReadReply() != 220 || !Command("HELO " + CSmtpMessage::CleanHeaderValue(host) + "\r\n")) {
        m_socket.Close();
        return false;
    }
    m_connected = true;
    return true;
}

bool CSmtpClient::SendMessage(const CSmtpMessage& message) {
    if (!m_connected)
        return false;
    const std::string sender = CSmtpMessage::EnvelopeAddress(message.sender);
    const std::string headers = message.BuildHeaders(static_cast<std::int64_t>(std::time(nullptr)));
    if (sender.empty() || headers.empty())
        return false;
    if (!Command("MAIL FROM:" + sender + "\r\n"))
        return false;
    // Bcc recipients get an RCPT TO like the others, and one refused recipient ends the send.
    for (const auto* list : {&message.to, &message.cc, &message.bcc}) {
        for (const std::string& recipient : *list) {
            const std::string address = CSmtpMessage::EnvelopeAddress(recipient);
            if (address.empty() || !Command("RCPT TO:" + address + "\r\n"))
                return false;
        }
    }
    // DATA needs exactly 354, which Command alone would not check.
    if (!m_socket.Send("DATA\r\n") || ReadReply() != 354)
        return false;
    // The ".\r\n" line ends the data, and the server's reply to it decides the result.
    return Command(headers + CSmtpMessage::EncodeBody(message.body) + ".\r\n");
}

bool CSmtpClient::Quit() {
    if (!m_connected)
        return false;
    // Cleared first, so a second call, such as the destructor's after an explicit Quit, does
    // nothing.
    m_connected = false;
    if (!m_socket.Send("QUIT\r\n")) {
        std::printf("Socket send error: %d\r\n", CSmtpSocket::LastError());
        m_socket.Close();
        return false;
    }
    // The reply is read but its code is not checked.
    ReadReply();
    m_socket.Close();
    return true;
}
