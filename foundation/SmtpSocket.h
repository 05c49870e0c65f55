#pragma once
// The TCP connection under CSmtpClient, written once over the system's socket calls
// (foundation/SocketCalls.h: Winsock on Win32, started once per process by StartNetwork; BSD
// sockets natively).
#include <cstddef>
#include <cstdint>
#include <string>

class CSmtpSocket {
public:
    CSmtpSocket() = default;
    ~CSmtpSocket() { Close(); }
    CSmtpSocket(const CSmtpSocket&) = delete;
    CSmtpSocket& operator=(const CSmtpSocket&) = delete;

    // Resolves the host and connects to its first address. Port 0 takes the port of the
    // "mail" service, or 25. A socket already open is closed first.
    bool Connect(const std::string& host, int port);
    bool IsOpen() const { return m_socket != kInvalid; }
    // Every byte, or false.
    bool Send(const std::string& data);
    // Up to `size` bytes into `buffer`; 0 when the peer closed, -1 on failure or after the
    // receive time-out.
    int Receive(char* buffer, std::size_t size);
    void Close();
    // The last socket error of this thread, for messages.
    static int LastError();

    // Winsock 2.2 for the process (true natively); Cleanup at process end.
    static bool StartNetwork();
    static bool CleanupNetwork();

private:
    static constexpr std::intptr_t kInvalid = -1;
    std::intptr_t m_socket = kInvalid;
};
