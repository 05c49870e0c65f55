#pragma once
// The system's TCP socket calls under CSmtpSocket, each as thin as the system allows: BSD
// sockets natively, Winsock on Win32 (started once per process by StartNetwork). The order of
// the steps and what a failure means are CSmtpSocket's.
#include "foundation/TcpAddress.h"

#include <cstddef>
#include <cstdint>

namespace SocketCalls {

using Handle = std::intptr_t;
constexpr Handle kNoSocket = -1;

// Winsock 2.2 for the process (nothing to do natively); Cleanup at process end.
bool StartNetwork();
bool CleanupNetwork();
// The port of a service in the system's services list, or `fallback` when it has none.
int ServicePort(const char* service, int fallback);
// A socket for the address; kNoSocket when the system refuses one.
Handle Open(const CTcpAddress& address);
// The time a send or a receive may wait before it fails.
void SetTimeouts(Handle socket, int seconds);
bool Connect(Handle socket, const CTcpAddress& address);
// A connect that does not wait: the socket is made non-blocking for it and stays so until
// SetBlocking puts it back. True when the connection was made or is under way.
bool StartConnect(Handle socket, const CTcpAddress& address);
bool SetBlocking(Handle socket, bool blocking);
// Waits at most `milliseconds` until the socket can be written (a connect under way has ended)
// or read: 1 ready, 0 not yet, -1 failure.
int WaitWritable(Handle socket, int milliseconds);
int WaitReadable(Handle socket, int milliseconds);
// The outcome of a connect that WaitWritable reported ended: 0 connected, else the error.
int ConnectError(Handle socket);
// Bytes sent or received by one call; 0 when the peer closed (receive), negative on failure.
// A closed peer never raises a signal.
std::ptrdiff_t SendSome(Handle socket, const char* data, std::size_t size);
std::ptrdiff_t ReceiveSome(Handle socket, char* buffer, std::size_t size);
void Close(Handle socket);
// The last socket error of this thread.
int LastError();

} // namespace SocketCalls
