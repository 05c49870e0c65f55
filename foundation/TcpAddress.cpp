#include "foundation/TcpAddress.h"

// The resolver is the same call under BSD sockets and Winsock; only the header that declares
// it differs.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

bool CTcpAddress::Resolve(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    family = found->ai_family;
    socketType = found->ai_socktype;
    protocol = found->ai_protocol;
    const auto* address = reinterpret_cast<const unsigned char*>(found->ai_addr);
    bytes.assign(address, address + found->ai_addrlen);
    freeaddrinfo(found);
    return true;
}
