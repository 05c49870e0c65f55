#include "foundation/SmtpSocket.h"

#include "foundation/SocketCalls.h"

namespace {

constexpr int kTimeoutSeconds = 60;
constexpr int kSmtpPort = 25;

} // namespace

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
    SocketCalls::SetTimeouts(s, kTimeoutSeconds);
    if (!SocketCalls::Connect(s, address)) {
        SocketCalls::Close(s);
        return false;
    }
    m_socket = s;
    return true;
}

bool CSmtpSocket::Send(const std::string& data) {
    if (!IsOpen())
        return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const std::ptrdiff_t n =
            SocketCalls::SendSome(m_socket, data.data() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int CSmtpSocket::Receive(char* buffer, std::size_t size) {
    if (!IsOpen())
        return -1;
    const std::ptrdiff_t n = SocketCalls::ReceiveSome(m_socket, buffer, size);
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
