/*
 * Wraps one blocking Winsock TCP socket for a mail connection, holding its handle as an integer
 * that kInvalid marks as closed. StartNetwork must succeed before Connect. Connect closes any
 * earlier socket, resolves the host and stores the new handle. Send and Receive then move bytes
 * until Close.
 */
#include "foundation/SmtpSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <mutex>

namespace {

// Set as both the receive and the send time-out, so a blocked recv or send fails after 60 seconds.
constexpr DWORD kTimeoutMs = 60000;

std::mutex g_startLock;
// Set only after WSAStartup succeeds with version 2.2, so repeated starts return true without
// calling it again, and cleanup runs WSACleanup at most once per start.
bool g_started = false;

SOCKET AsSocket(std::intptr_t value) {
    return static_cast<SOCKET>(value);
}

} // namespace

bool CSmtpSocket::StartNetwork() {
    std::lock_guard<std::mutex> lock(g_startLock);
    if (g_started)
        return true;
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    if (data.wVersion != MAKEWORD(2, 2)) {
        WSACleanup();
        return false;
    }
    g_started = true;
    return true;
}

bool CSmtpSocket::CleanupNetwork() {
    std::lock_guard<std::mutex> lock(g_startLock);
    if (!g_started)
        return false;
    g_started = false;
    return WSACleanup() == 0;
}

bool CSmtpSocket::Connect(const std::string& host, int port) {
    Close();
    // A port of zero or below takes the "mail" service's port from the services database, or 25
    // when none is listed.
    if (port <= 0) {
        const servent* service = getservbyname("mail", nullptr);
        port = service ? ntohs(service->s_port) : 25;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    // Only the first resolved address is tried.
    const SOCKET s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (s == INVALID_SOCKET) {
        freeaddrinfo(found);
        return false;
    }
    const DWORD timeout = kTimeoutMs;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    const int rc = connect(s, found->ai_addr, static_cast<int>(found->ai_addrlen));
    freeaddrinfo(found);
    if (rc != 0) {
        closesocket(s);
        return false;
    }
    m_socket = static_cast<std::intptr_t>(s);
    return true;
}

bool CSmtpSocket::Send(const std::string& data) {
    if (!IsOpen())
        return false;
    std::size_t done = 0;
    // send may take fewer bytes than asked, so the loop sends the rest; any error or zero return
    // gives false with part of the data possibly sent.
    while (done < data.size()) {
        const int n =
            send(AsSocket(m_socket), data.data() + done, static_cast<int>(data.size() - done), 0);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int CSmtpSocket::Receive(char* buffer, std::size_t size) {
    if (!IsOpen())
        return -1;
    const int n = recv(AsSocket(m_socket), buffer, static_cast<int>(size), 0);
    return n < 0 ? -1 : n;
}

void CSmtpSocket::Close() {
    if (IsOpen()) {
        closesocket(AsSocket(m_socket));
        m_socket = kInvalid;
    }
}

int CSmtpSocket::LastError() {
    return WSAGetLastError();
}
