/*
 * Gives thin Winsock calls over an integer handle, so callers hold no Winsock types. A blocking
 * connection is Open, SetTimeouts, then Connect. A connection with a deadline is Open,
 * StartConnect, WaitWritable, then ConnectError, which gives zero once the connect has succeeded.
 * The Some calls return send's and recv's raw results, so short counts and -1 are the caller's to
 * handle.
 */
#include "foundation/SocketCalls.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>

namespace SocketCalls {

namespace {

std::mutex g_startLock;
// Guards this file's start and cleanup: after one success StartNetwork returns true without
// another WSAStartup, and CleanupNetwork undoes a start at most once.
bool g_started = false;

SOCKET AsSocket(Handle socket) {
    return static_cast<SOCKET>(socket);
}

} // namespace

bool StartNetwork() {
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

bool CleanupNetwork() {
    std::lock_guard<std::mutex> lock(g_startLock);
    if (!g_started)
        return false;
    g_started = false;
    return WSACleanup() == 0;
}

int ServicePort(const char* service, int fallback) {
    const servent* entry = getservbyname(service, nullptr);
    return entry ? ntohs(entry->s_port) : fallback;
}

Handle Open(const CTcpAddress& address) {
    const SOCKET s = socket(address.family, address.socketType, address.protocol);
    return s == INVALID_SOCKET ? kNoSocket : static_cast<Handle>(s);
}

void SetTimeouts(Handle socket, int seconds) {
    // Whole seconds become the milliseconds Winsock expects, so 30 gives 30000 for both receives
    // and sends.
    const DWORD timeout = static_cast<DWORD>(seconds) * 1000;
    const char* value = reinterpret_cast<const char*>(&timeout);
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_RCVTIMEO, value, sizeof timeout);
    setsockopt(AsSocket(socket), SOL_SOCKET, SO_SNDTIMEO, value, sizeof timeout);
}

bool Connect(Handle socket, const CTcpAddress& address) {
    return connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                   static_cast<int>(address.bytes.size())) == 0;
}

bool StartConnect(Handle socket, const CTcpAddress& address) {
    if (!SetBlocking(socket, false))
        return false;
    if (connect(AsSocket(socket), reinterpret_cast<const sockaddr*>(address.bytes.data()),
                static_cast<int>(address.bytes.size())) == 0)
        return true;
    // An unfinished non-blocking connect fails with WSAEWOULDBLOCK, which counts as started here;
    // the socket stays non-blocking.
    return WSAGetLastError() == WSAEWOULDBLOCK;
}

bool SetBlocking(Handle socket, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    return ioctlsocket(AsSocket(socket), FIONBIO, &nonBlocking) == 0;
}

namespace {

int WaitFor(Handle socket, bool write, int milliseconds) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(AsSocket(socket), &ready);
    // A refused connect shows in the exception set on Winsock, not the write set.
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(AsSocket(socket), &failed);
    // Splits the wait into seconds and microseconds, so 1500 ms becomes 1 s and 500000 us.
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    // Winsock ignores the first argument. The result is -1 on error, 0 on time-out and 1 when
    // ready; on a write wait, 1 may also mean a failed connect, which ConnectError tells apart.
    const int n = select(0, write ? nullptr : &ready, write ? &ready : nullptr,
                         write ? &failed : nullptr, &wait);
    if (n < 0)
        return -1;
    return n > 0 ? 1 : 0;
}

} // namespace

int WaitWritable(Handle socket, int milliseconds) {
    return WaitFor(socket, true, milliseconds);
}

int WaitReadable(Handle socket, int milliseconds) {
    return WaitFor(socket, false, milliseconds);
}

int ConnectError(Handle socket) {
    int error = 0;
    int size = sizeof error;
    if (getsockopt(AsSocket(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                   &size) != 0)
        return WSAGetLastError();
    return error;
}

std::ptrdiff_t SendSome(Handle socket, const char* data, std::size_t size) {
    return send(AsSocket(socket), data, static_cast<int>(size), 0);
}

std::ptrdiff_t ReceiveSome(Handle socket, char* buffer, std::size_t size) {
    return recv(AsSocket(socket), buffer, static_cast<int>(size), 0);
}

void Close(Handle socket) {
    closesocket(AsSocket(socket));
}

int LastError() {
    return WSAGetLastError();
}

} // namespace SocketCalls
