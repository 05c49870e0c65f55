#pragma once
// One IPv4 TCP address of a host, as the system's resolver gives it: what a socket for it is
// opened with, and the system's socket address. The socket calls of both systems take it
// (foundation/SocketCalls.h).
#include <string>
#include <vector>

struct CTcpAddress {
    int family = 0;
    int socketType = 0;
    int protocol = 0;
    std::vector<unsigned char> bytes;

    // The first IPv4 TCP address of host:port; false when the name does not resolve. On
    // Win32 the network must have been started (CSmtpSocket::StartNetwork).
    bool Resolve(const std::string& host, int port);
};
