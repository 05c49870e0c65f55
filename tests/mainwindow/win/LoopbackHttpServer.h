/*
 * Serves fixed HTTP replies on the loopback interface for tests. The constructor binds a listening
 * socket to a port the system picks, and Start runs an accept thread. Each accepted connection
 * gets its own worker thread, which reads the request, waits the configured delay, and answers
 * from the page map or with a 404. Workers record per-path counts, a running total and the highest
 * number of connections served at once, and the test reads these while the server runs. Stop
 * closes the listener and joins every thread, and the destructor calls it.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for tests of the whole program: every connection is served
// on its own thread after a delay, so the test can see how many requests the program keeps
// open at once. Paths map to fixed bodies; anything else is a 404.
#include <winsock2.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackHttpServer {
public:
    explicit CLoopbackHttpServer(DWORD delayMs) : m_delayMs(delayMs) {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        // Binding with port 0 in addr lets the system choose a free port. getsockname then reads
        // that port back, so Port and Url report the real one.
        m_listen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        int len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_listen, 16);
    }
    ~CLoopbackHttpServer() { Stop(); }

    void AddPage(const std::string& path, const std::string& type, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_lock);
        // Replaces any page already stored under the same path; the map is locked because workers
        // read it while serving.
        m_pages[path] = {type, body, false};
    }
    // A page that never ends: the headers promise a long body, of which one byte is sent
    // every half second until the server stops or the client goes away.
    void AddTricklePage(const std::string& path, const std::string& type) {
        std::lock_guard<std::mutex> lock(m_lock);
        // The body stays empty and Serve never sends it: a trickle reply is built from the type
        // alone.
        m_pages[path] = {type, std::string(), true};
    }
    void Start() {
        m_accepting = std::thread([this] { Accept(); });
    }
    void Stop() {
        // The order matters: closing the listener makes the blocked accept fail, so Accept returns
        // and can be joined. The trickle loops in workers end once m_stop is seen.
        if (m_listen != INVALID_SOCKET) {
            m_stop = true;
            ::closesocket(m_listen);
            m_listen = INVALID_SOCKET;
        }
        if (m_accepting.joinable())
            m_accepting.join();
        // The worker list is taken under the lock but joined outside it, because each worker still
        // takes m_lock in Serve and would wait forever on a lock held by Stop.
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            workers.swap(m_workers);
        }
        for (std::thread& t : workers)
            t.join();
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Read from the atomic without the lock, so a test may poll it while connections are still
    // being served.
    int MaxConcurrent() const { return m_maxConcurrent; }
    int Requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_counts.find(path);
        return it == m_counts.end() ? 0 : it->second;
    }
    int TotalRequests() const { return m_total; }

private:
    struct Page {
        std::string type;
        std::string body;
        bool trickle = false;
    };

    // accept returns INVALID_SOCKET once Stop closes the listener, which ends the loop even if
    // m_stop was not yet seen.
    void Accept() {
        while (!m_stop) {
            SOCKET s = ::accept(m_listen, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            std::lock_guard<std::mutex> lock(m_lock);
            m_workers.emplace_back([this, s] { Serve(s); });
        }
    }

    void Serve(SOCKET s) {
        // Raises the recorded peak only when this worker makes the count higher.
        // compare_exchange_weak reloads seen on failure, so the loop stops once the peak is at
        // least now; for example, a second worker arriving while one runs turns a peak of 1 into
        // 2.
        int now = ++m_concurrent;
        int seen = m_maxConcurrent.load();
        while (now > seen && !m_maxConcurrent.compare_exchange_weak(seen, now)) {
        }
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers, until 64 KiB have arrived, or until
        // the peer closes or fails.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            int n = ::recv(s, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string path;
        // For "GET /a HTTP/1.1" the first space is at 3 and the next at 6, so the path is the 2
        // characters "/a". With no second space the rest of the request is taken.
        size_t space = request.find(' ');
        if (space != std::string::npos)
            path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        ::Sleep(m_delayMs);
        std::string reply;
        bool trickle = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Every path is counted, including those answered with a 404, and only after the
            // delay.
            ++m_counts[path];
            auto it = m_pages.find(path);
            if (it == m_pages.end()) {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else if (it->second.trickle) {
                trickle = true;
                // The headers promise 1000000 bytes, but only "<" and then single spaces follow,
                // so the client keeps waiting on an unfinished body.
                reply = "HTTP/1.1 200 OK\r\nContent-Type: " + it->second.type +
                        "\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n<";
            } else {
                reply = "HTTP/1.1 200 OK\r\nContent-Type: " + it->second.type +
                        "\r\nContent-Length: " + std::to_string(it->second.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + it->second.body;
            }
        }
        if (trickle) {
            bool open = ::send(s, reply.data(), static_cast<int>(reply.size()), 0) > 0;
            // Ticks every 50 ms. waited is 0 on the first pass, so the first space goes out after
            // about 50 ms and the next ones whenever waited is a multiple of 500. The loop ends on
            // a failed send or on Stop.
            for (int waited = 0; open && !m_stop; waited += 50) {
                ::Sleep(50);
                if (waited % 500 == 0)
                    open = ::send(s, " ", 1, 0) > 0;
            }
            // Cleared so the send after the counters are updated is skipped for a trickle reply.
            reply.clear();
        }
        // The worker stops counting as concurrent before its final send, and TotalRequests counts
        // it as done from here on.
        --m_concurrent;
        ++m_total;
        if (!reply.empty())
            ::send(s, reply.data(), static_cast<int>(reply.size()), 0);
        ::shutdown(s, SD_SEND);
        ::closesocket(s);
    }

    DWORD m_delayMs;
    SOCKET m_listen = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_concurrent{0};
    std::atomic<int> m_maxConcurrent{0};
    std::atomic<int> m_total{0};
    mutable std::mutex m_lock;
    std::map<std::string, Page> m_pages;
    std::map<std::string, int> m_counts;
    std::thread m_accepting;
    std::vector<std::thread> m_workers;
};
