/*
 * Wraps the BSD socket calls behind a portable handle type. Addresses come prepared in
 * CTcpAddress. A connection is either made blocking, or started non-blocking and completed by
 * waiting until the socket is writable and then reading ConnectError. SendSome and ReceiveSome
 * return what the system calls return.
 */
#include "foundation/SocketCalls.h"

#include <cerrno>
#include <netdb.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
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
    // Gives the service's port in host byte order, or fallback when the service is not listed.
    return entry ? ntohs(static_cast<std::uint16_t>(entry->s_port)) : fallback;
}

Handle Open(const CTcpAddress& address) {
    const int s = socket(address.family, address.socketType, address.protocol);
    // A failed socket(2) is reported as kNoSocket.
    return s < 0 ? kNoSocket : s;
}

void SetTimeouts(Handle socket, int seconds) {
    // The same limit applies in both directions; 0 seconds means no limit.
    const timeval timeout{seconds, 0};
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool Connect(Handle socket, const CTcpAddress& address) {
    return connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                   static_cast<socklen_t>(address.bytes.size())) == 0;
}

// Leaves the socket non-blocking. True means it connected at once or is still connecting
// (EINPROGRESS); the caller then waits with WaitWritable and checks ConnectError.
bool StartConnect(Handle socket, const CTcpAddress& address) {
    if (!SetBlocking(socket, false))
        return false;
    if (connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                static_cast<socklen_t>(address.bytes.size())) == 0)
        return true;
    return errno == EINPROGRESS;
}

bool SetBlocking(Handle socket, bool blocking) {
    const int flags = fcntl(AsSocket(socket), F_GETFL, 0);
    if (flags < 0)
        return false;
    // Only O_NONBLOCK changes; the other file status flags are kept.
    return fcntl(AsSocket(socket), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) ==
           0;
}

namespace {

// Returns 1 when ready, 0 on timeout or an interrupting signal, and -1 on error; a negative
// milliseconds value waits without limit.
int WaitFor(Handle socket, short events, int milliseconds) {
    pollfd entry{AsSocket(socket), events, 0};
    const int n = poll(&entry, 1, milliseconds);
    if (n < 0)
        return errno == EINTR ? 0 : -1;
    return n > 0 ? 1 : 0;
}

} // namespace

int WaitWritable(Handle socket, int milliseconds) {
    return WaitFor(socket, POLLOUT, milliseconds);
}

int WaitReadable(Handle socket, int milliseconds) {
    return WaitFor(socket, POLLIN, milliseconds);
}

// Reading SO_ERROR also clears it; 0 means the pending connect succeeded.
int ConnectError(Handle socket) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(AsSocket(socket), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

std::ptrdiff_t SendSome(Handle socket, const char* data, std::size_t size) {
    // May send fewer bytes than asked and returns -1 on error; MSG_NOSIGNAL avoids SIGPIPE on a
    // closed peer.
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
