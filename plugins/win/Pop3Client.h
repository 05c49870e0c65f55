#pragma once
// A small blocking POP3 client over one Winsock TCP socket, for one update of the POP3
// plug-in. Winsock is started by the program that loaded the library.
#include <cstdint>
#include <string>
#include <vector>

class CPop3Client {
public:
    CPop3Client() = default;
    ~CPop3Client();
    CPop3Client(const CPop3Client&) = delete;
    CPop3Client& operator=(const CPop3Client&) = delete;

    // Connects and logs in; false (after QUIT when connected) on any failure. A login or
    // password holding a line break is refused before anything is sent.
    bool Open(const std::string& server, const std::string& login, const std::string& password,
              unsigned short port);
    bool Stat(int& count, int& size);
    bool List();
    // The header block of one message and its listed size.
    bool Top(int message, std::string& header, int& size);
    void Quit();

    const std::string& GetLastFailedReply() const { return m_lastFailedReply; }
    static constexpr unsigned kReceiveTimeoutMs = 2000;

private:
    bool ConnectSocket(const std::string& server, unsigned short port);
    bool Send(const std::string& command);
    // Receives up to the terminator (cut off); true for a "+OK" reply.
    bool Receive(std::string& reply, std::size_t capacity, const char* terminator);
    bool ReadSingleLine();

    std::uintptr_t m_socket = ~static_cast<std::uintptr_t>(0);
    int m_messageCount = 0;
    bool m_connected = false;
    bool m_counted = false;
    bool m_sizesListed = false;
    std::vector<std::int32_t> m_sizes;
    std::string m_lastFailedReply;
};
