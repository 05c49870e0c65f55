/*
 * Gives the mail socket its POSIX form. Network start and cleanup do nothing, Connect resolves an
 * IPv4 address and opens a blocking TCP connection with 60-second send and receive timeouts, and
 * Send, Receive and Close work on the held descriptor.
 */
#include "foundation/SmtpSocket.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

bool CSmtpSocket::StartNetwork() {
    return true;
}

bool CSmtpSocket::CleanupNetwork() {
    return true;
}

bool CSmtpSocket::Connect(const std::string& host, int port) {
    Close();
    // A port of 0 or below is replaced by the port of the "mail" service from the services
    // database, or by 25 when that service is not listed.
    if (port <= 0) {
        const servent* service = getservbyname("mail", nullptr);
        // s_port is stored in network byte order, hence ntohs.
        port = service ? ntohs(static_cast<std::uint16_t>(service->s_port)) : 25;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    // Only the first resolved address is tried.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    const int s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (s < 0) {
        freeaddrinfo(found);
        return false;
    }
    // Each blocking send or recv gives up after 60 seconds instead of waiting forever on a silent
    // server.
    timeval timeout{60, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const int rc = connect(s, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (rc != 0) {
        close(s);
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
        const ssize_t n =
            send(static_cast<int>(m_socket), data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int CSmtpSocket::Receive(char* buffer, std::size_t size) {
    if (!IsOpen())
        return -1;
    const ssize_t n = recv(static_cast<int>(m_socket), buffer, size, 0);
    // 0 means the peer closed the connection; a timeout or an error gives -1, with errno set.
    return n < 0 ? -1 : static_cast<int>(n);
}

void CSmtpSocket::Close() {
    if (IsOpen()) {
        close(static_cast<int>(m_socket));
        // kInvalid marks the socket as closed, so a second Close does nothing.
        m_socket = kInvalid;
    }
}

int CSmtpSocket::LastError() {
    return errno;
}
