#pragma once
// A minimal SMTP client for the new-item mails: HELO, one message, QUIT. Every reply is read
// whole (continuation lines included) and its code checked: the send stops at the first 4xx or
// 5xx, so a refused sender or recipient never goes on into DATA.
#include "foundation/SmtpMessage.h"
#include "foundation/SmtpSocket.h"

#include <string>

class CSmtpClient {
public:
    CSmtpClient() = default;
    ~CSmtpClient();
    CSmtpClient(const CSmtpClient&) = delete;
    CSmtpClient& operator=(const CSmtpClient&) = delete;

    // Winsock for the process: started at frame creation, cleaned up at its end.
    static bool Startup() { return CSmtpSocket::StartNetwork(); }
    static bool Cleanup() { return CSmtpSocket::CleanupNetwork(); }

    // Connects (port 0: the "mail" service or 25), reads the greeting and says HELO.
    bool Hello(const std::string& host, int port);
    // Sends the message; false on a missing sender or To recipient, a failed send, or a
    // refusal by the server.
    bool SendMessage(const CSmtpMessage& message);
    // QUIT (only when connected); the connection is closed either way.
    bool Quit();
    bool IsConnected() const { return m_connected; }

    // The last reply as received, for tests and messages.
    const std::string& LastReply() const { return m_reply; }

    // The reply code of a complete reply text, or 0 while the last line has not arrived.
    static int ReplyCode(const std::string& reply);

private:
    // Reads one whole reply; its code, or 0 when the connection failed or closed.
    int ReadReply();
    // Sends a command and reads its reply; true when the code is below 400.
    bool Command(const std::string& line);

    CSmtpSocket m_socket;
    bool m_connected = false;
    std::string m_reply;
};
