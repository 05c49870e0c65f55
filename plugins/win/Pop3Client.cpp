/*
 * Talks POP3 over one blocking Winsock TCP socket: Open connects and logs in, Stat counts the
 * messages, List fetches their sizes, Top fetches one message's header block, and Quit ends the
 * session. If Top is called before List, or List before Stat, it runs the earlier step itself,
 * guided by the m_counted and m_sizesListed flags. Every reply goes through Receive, which waits
 * for the terminator under a time-out and accepts only a positive reply, keeping any failed reply
 * for GetLastFailedReply.
 */
#include "plugins/win/Pop3Client.h"

#include "plugins/Pop3Replies.h"

#include <winsock2.h>
#include <windows.h>

#include <cstring>

namespace {

constexpr SOCKET kNoSocket = INVALID_SOCKET;
constexpr std::size_t kMaxServerName = 255;
// A reply larger than this is no header block: the server is not read further.
constexpr std::size_t kMaxReply = 16u * 1024 * 1024;

// False for a text shorter than the tail, so compare never starts before the text's beginning.
bool EndsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

} // namespace

// Closes a socket left open, for example when Open failed at connect and returned without Quit.
CPop3Client::~CPop3Client() {
    if (m_socket != kNoSocket)
        closesocket(static_cast<SOCKET>(m_socket));
}

bool CPop3Client::Open(const std::string& server, const std::string& login,
                       const std::string& password, unsigned short port) {
    if (HasLineBreak(login) || HasLineBreak(password) || HasLineBreak(server))
        return false;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET)
        return false;
    m_socket = static_cast<std::uintptr_t>(s);
    if (!ConnectSocket(server, port))
        return false;
    m_connected = true;
    // The greeting, the USER reply and the PASS reply must each be +OK; the chain stops at the
    // first failure.
    if (ReadSingleLine() && Send("USER " + login + "\r\n") && ReadSingleLine() &&
        Send("PASS " + password + "\r\n") && ReadSingleLine())
        return true;
    Quit();
    return false;
}

bool CPop3Client::ConnectSocket(const std::string& server, unsigned short port) {
    // Only names of 1 to 255 characters are tried, and a Winsock error code is set as a failed
    // connect would set one.
    if (server.empty() || server.size() > kMaxServerName) {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // A dotted address is used as is; anything else gives INADDR_NONE and is looked up by name,
    // using its first address.
    address.sin_addr.s_addr = inet_addr(server.c_str());
    if (address.sin_addr.s_addr == INADDR_NONE) {
        const hostent* host = gethostbyname(server.c_str());
        if (!host || !host->h_addr_list || !host->h_addr_list[0]) {
            WSASetLastError(WSAEINVAL);
            return false;
        }
        std::memcpy(&address.sin_addr, host->h_addr_list[0], sizeof address.sin_addr);
    }
    return connect(static_cast<SOCKET>(m_socket), reinterpret_cast<const sockaddr*>(&address),
                   sizeof address) == 0;
}

bool CPop3Client::Send(const std::string& command) {
    if (m_socket == kNoSocket)
        return false;
    // A short send counts as failure: the whole command must go out in one call.
    return send(static_cast<SOCKET>(m_socket), command.data(), static_cast<int>(command.size()),
                0) == static_cast<int>(command.size());
}

bool CPop3Client::Receive(std::string& reply, std::size_t capacity, const char* terminator) {
    reply.clear();
    reply.reserve(capacity);
    // Single-line replies end at CRLF; any other terminator marks a multi-line reply, whose
    // one-line error answer is caught below.
    const bool multiLine = std::strcmp(terminator, "\r\n") != 0;
    DWORD last = GetTickCount();
    std::vector<char> chunk(4096);
    for (;;) {
        // The time-out runs from the last data received, because each recv resets last: 700 ms
        // since then leaves a wait of 1300 ms, a timeval of 1 s and 300000 us.
        const DWORD elapsed = GetTickCount() - last;
        if (elapsed > kReceiveTimeoutMs) {
            SetLastError(WSAETIMEDOUT);
            m_lastFailedReply = reply;
            return false;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(static_cast<SOCKET>(m_socket), &readable);
        const DWORD wait = kReceiveTimeoutMs - elapsed;
        timeval timeout{static_cast<long>(wait / 1000), static_cast<long>(wait % 1000) * 1000};
        const int ready = select(0, &readable, nullptr, nullptr, &timeout);
        if (ready == SOCKET_ERROR) {
            m_lastFailedReply = reply;
            return false;
        }
        // Nothing arrived within the wait: the loop runs again and the elapsed check ends it.
        if (ready == 0)
            continue;
        const int got =
            recv(static_cast<SOCKET>(m_socket), chunk.data(), static_cast<int>(chunk.size()), 0);
        // Zero means the server closed the connection; both this and an error keep what arrived so
        // far.
        if (got <= 0) {
            m_lastFailedReply = reply;
            return false;
        }
        last = GetTickCount();
        reply.append(chunk.data(), static_cast<std::size_t>(got));
        if (reply.size() > kMaxReply) {
            // Only the first 1000 characters of an oversized reply are kept.
            m_lastFailedReply = reply.substr(0, 1000);
            return false;
        }
        // An error answer to a multi-line command is one line: seen at once, not after the
        // time-out.
        const bool errorLine = multiLine && !reply.empty() && reply[0] == '-' &&
                               reply.find("\r\n") != std::string::npos;
        if (!errorLine && !EndsWith(reply, terminator))
            continue;
        // A complete reply loses its terminator; a one-line error answer keeps its CRLF.
        if (!errorLine)
            reply.erase(reply.size() - std::strlen(terminator));
        if (IsPop3Ok(reply))
            return true;
        SetLastError(WSAEPROTONOSUPPORT);
        m_lastFailedReply = reply;
        return false;
    }
}

bool CPop3Client::ReadSingleLine() {
    std::string reply;
    return Receive(reply, 1000, "\r\n");
}

bool CPop3Client::Stat(int& count, int& size) {
    std::string reply;
    if (!Send("STAT\r\n") || !Receive(reply, 100, "\r\n"))
        return false;
    if (!ParsePop3Stat(reply, count, size)) {
        m_lastFailedReply = reply;
        return false;
    }
    // The count sizes List's buffer, and m_counted spares List a second STAT.
    m_messageCount = count;
    m_counted = true;
    return true;
}

bool CPop3Client::List() {
    if (!m_counted) {
        int count = 0;
        int size = 0;
        if (!Stat(count, size))
            return false;
    }
    std::string reply;
    // This reserves 14 bytes per listing line plus 100, so 10 messages reserve 240; a longer reply
    // still fits, as the string grows on append.
    if (!Send("LIST\r\n") ||
        !Receive(reply, 14 * static_cast<std::size_t>(m_messageCount) + 100, "\r\n.\r\n"))
        return false;
    ParsePop3List(reply, m_sizes);
    m_sizesListed = true;
    return true;
}

bool CPop3Client::Top(int message, std::string& header, int& size) {
    if (!m_sizesListed && !List())
        return false;
    std::string reply;
    // TOP with 0 lines asks for the header block and no body lines.
    if (!Send("TOP " + std::to_string(message) + " 0\r\n") || !Receive(reply, 4000, "\r\n.\r\n"))
        return false;
    header = Pop3ReplyBody(reply);
    // Messages are numbered from 1, so message 3 takes m_sizes[2]; a number outside the list gives
    // size 0.
    size = message >= 1 && static_cast<std::size_t>(message) <= m_sizes.size()
               ? m_sizes[static_cast<std::size_t>(message) - 1]
               : 0;
    return true;
}

void CPop3Client::Quit() {
    if (m_connected) {
        if (Send("QUIT\r\n"))
            ReadSingleLine();
        m_connected = false;
        // m_sizesListed is reset so a later session lists again; m_counted stays set.
        m_sizesListed = false;
    }
    // A second Quit finds both guards off and does nothing.
    if (m_socket != kNoSocket) {
        closesocket(static_cast<SOCKET>(m_socket));
        m_socket = kNoSocket;
    }
}
