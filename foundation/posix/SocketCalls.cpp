#include "foundation/SocketCalls.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace SocketCalls {

namespace {

int AsSocket(Handle socket) {
    return static_cast<int>(socket);
}

} // namespace

bool StartNetwork() {
    return true;
}

bool CleanupNetwork() {
    return true;
}

int ServicePort(const char* service, int fallback) {
    const servent* entry = getservbyname(service, nullptr);
    return entry ? ntohs(static_cast<std::uint16_t>(entry->s_port)) : fallback;
}

Handle Open(const CTcpAddress& address) {
    const int s = socket(address.family, address.socketType, address.protocol);
    return s < 0 ? kNoSocket : s;
}

void SetTimeouts(Handle socket, int seconds) {
    const timeval timeout{seconds, 0};
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool Connect(Handle socket, const CTcpAddress& address) {
    return connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                   static_cast<socklen_t>(address.bytes.size())) == 0;
}

std::ptrdiff_t SendSome(Handle socket, const char* data, std::size_t size) {
    return send(AsSocket(socket), data, size, MSG_NOSIGNAL);
}

std::ptrdiff_t ReceiveSome(Handle socket, char* buffer, std::size_t size) {
    return recv(AsSocket(socket), buffer, size, 0);
}

void Close(Handle socket) {
    close(AsSocket(socket));
}

int LastError() {
    return errno;
}

} // namespace SocketCalls
