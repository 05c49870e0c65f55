#pragma once
// The TCP connection under CSmtpClient, written once over the system's socket calls
// (foundation/SocketCalls.h: Winsock on Win32, started once per process by StartNetwork; BSD
// sockets natively).
//
// A mail server never holds the caller for long: the connect has its own time-out, the whole
// conversation from the connect on has one deadline, and every wait ends at once when the
// calling thread's CThread is asked to stop (a cancelled update, the program closing).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

class CSmtpSocket {
public:
    CSmtpSocket() = default;
    ~CSmtpSocket() { Close(); }
    CSmtpSocket(const CSmtpSocket&) = delete;
    CSmtpSocket& operator=(const CSmtpSocket&) = delete;

    static constexpr int kConnectMilliseconds = 20000;
    static constexpr int kConversationMilliseconds = 120000;

    // Resolves the host and connects to its first address. Port 0 takes the port of the
    // "mail" service, or 25. A socket already open is closed first. The conversation's
    // deadline starts here.
    bool Connect(const std::string& host, int port);
    bool IsOpen() const { return m_socket != kInvalid; }
    // Every byte, or false.
    bool Send(const std::string& data);
    // Up to `size` bytes into `buffer`; 0 when the peer closed, -1 on failure, at the
    // deadline or on a stop.
    int Receive(char* buffer, std::size_t size);
    void Close();
    // The last socket error of this thread, for messages.
    static int LastError();

    // Winsock 2.2 for the process (true natively); Cleanup at process end.
    static bool StartNetwork();
    static bool CleanupNetwork();

    // Test seam: other limits for the connects and conversations that start from now on;
    // 0 puts a limit back to its default.
    static void SetTimeLimits(int connectMilliseconds, int conversationMilliseconds);

private:
    using Clock = std::chrono::steady_clock;
    // Waits until the socket can be written (or read), in short slices so that a stop is seen;
    // false at `until`, on a stop or a failure.
    bool WaitReady(bool write, Clock::time_point until) const;

    static constexpr std::intptr_t kInvalid = -1;
    std::intptr_t m_socket = kInvalid;
    Clock::time_point m_deadline;
};
