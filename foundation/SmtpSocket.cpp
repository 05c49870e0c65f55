/*
 * Connects with its own time limit and then runs the conversation under one deadline. Connect
 * resolves the host, opens a socket and starts a non-blocking connect. It waits for the socket to
 * become writable, checks the outcome, then switches the socket back to blocking. Send and Receive
 * each wait through WaitReady against the deadline that Connect set, so every wait can also end on
 * a thread stop. The limits are shared by all sockets and read once per Connect.
 */
#include "foundation/SmtpSocket.h"

#include "foundation/SocketCalls.h"
#include "foundation/Thread.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int kSmtpPort = 25;
// How often a wait looks at the stop flag.
constexpr int kSliceMilliseconds = 100;

// Shared by every socket; each Connect reads them once, so a change affects only connects made
// after it.
std::atomic<int> g_connectLimit{CSmtpSocket::kConnectMilliseconds};
std::atomic<int> g_conversationLimit{CSmtpSocket::kConversationMilliseconds};

} // namespace

void CSmtpSocket::SetTimeLimits(int connectMilliseconds, int conversationMilliseconds) {
    // Zero or a negative value restores the default.
    g_connectLimit.store(connectMilliseconds > 0 ? connectMilliseconds : kConnectMilliseconds);
    g_conversationLimit.store(conversationMilliseconds > 0 ? conversationMilliseconds
                                                           : kConversationMilliseconds);
}

bool CSmtpSocket::WaitReady(bool write, Clock::time_point until) const {
    for (;;) {
        if (CThread::IsCurrentStopRequested())
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        // A slice is at most 100 ms: with 250 ms left it waits 100 ms, with 40 ms left it waits 40
        // ms. After each slice the loop checks the stop flag and the deadline again.
        const int slice = static_cast<int>(std::min<long long>(left, kSliceMilliseconds));
        const int ready = write ? SocketCalls::WaitWritable(m_socket, slice)
                                : SocketCalls::WaitReadable(m_socket, slice);
        // A negative result is a failure; zero means the slice passed with nothing ready, so the
        // loop goes round again.
        if (ready < 0)
            return false;
        if (ready > 0)
            return true;
    }
}

bool CSmtpSocket::StartNetwork() {
    return SocketCalls::StartNetwork();
}

bool CSmtpSocket::CleanupNetwork() {
    return SocketCalls::CleanupNetwork();
}

bool CSmtpSocket::Connect(const std::string& host, int port) {
    Close();
    if (port <= 0)
        port = SocketCalls::ServicePort("mail", kSmtpPort);
    CTcpAddress address;
    if (!address.Resolve(host, port))
        return false;
    const SocketCalls::Handle s = SocketCalls::Open(address);
    if (s == SocketCalls::kNoSocket)
        return false;
    const Clock::time_point start = Clock::now();
    m_deadline = start + std::chrono::milliseconds(g_conversationLimit.load());
    // The connect limit is capped by the conversation deadline: with a 10000 ms conversation and a
    // 20000 ms connect limit, the connect must end within 10 s.
    const Clock::time_point connectBy =
        std::min(m_deadline, start + std::chrono::milliseconds(g_connectLimit.load()));
    // Stored before the checks, so the Close on any failure below releases the socket.
    m_socket = s;
    // The system's own connect wait runs to minutes against an address that never answers.
    if (!SocketCalls::StartConnect(s, address) || !WaitReady(true, connectBy) ||
        SocketCalls::ConnectError(s) != 0 || !SocketCalls::SetBlocking(s, true)) {
        Close();
        return false;
    }
    // A send or receive that starts after its socket was found ready still ends by the
    // deadline of the whole conversation.
    SocketCalls::SetTimeouts(s, std::max(1, g_conversationLimit.load() / 1000));
    return true;
}

bool CSmtpSocket::Send(const std::string& data) {
    if (!IsOpen())
        return false;
    std::size_t done = 0;
    while (done < data.size()) {
        if (!WaitReady(true, m_deadline))
            return false;
        const std::ptrdiff_t n =
            SocketCalls::SendSome(m_socket, data.data() + done, data.size() - done);
        // Any bytes not yet sent stay unsent when a call sends nothing or fails.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int CSmtpSocket::Receive(char* buffer, std::size_t size) {
    if (!IsOpen() || !WaitReady(false, m_deadline))
        return -1;
    const std::ptrdiff_t n = SocketCalls::ReceiveSome(m_socket, buffer, size);
    // A zero from the system passes through as the peer having closed.
    return n < 0 ? -1 : static_cast<int>(n);
}

void CSmtpSocket::Close() {
    if (IsOpen()) {
        SocketCalls::Close(m_socket);
        m_socket = kInvalid;
    }
}

int CSmtpSocket::LastError() {
    return SocketCalls::LastError();
}
