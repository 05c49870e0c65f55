#pragma once
// What the plug-in libraries' tests share: the program's own host loading the libraries the
// build put in "Plugins", a parent window for settings pages, waiting for a column's update.
#include "columns/Column.h"
#include "columns/PluginHost.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace PluginTestHost {

inline void LoadBuiltPlugins() {
    g_PluginHost.Clear();
    g_PluginHost.LoadAll(GP_PLUGIN_PROGRAM_FOLDER);
}

inline bool WaitDone(CColumn& column, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

// A hidden top-level window standing for the host's option page.
class CParentWindow {
public:
    CParentWindow() {
        m_hwnd = CreateWindowExA(0, "STATIC", "host page", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~CParentWindow() {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    CParentWindow(const CParentWindow&) = delete;
    CParentWindow& operator=(const CParentWindow&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// Winsock as the program starts it.
class CWinsock {
public:
    CWinsock() {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~CWinsock() {
        if (m_started)
            WSACleanup();
    }
    CWinsock(const CWinsock&) = delete;
    CWinsock& operator=(const CWinsock&) = delete;

private:
    bool m_started = false;
};

// A peer on 127.0.0.1 that takes connections (the system's backlog accepts them) and never
// says a word, as a stalled server does.
// A peer that takes connections and never answers. Its connections are accepted and held, so
// that when it goes they are closed and a call still blocked on one (the library's call that
// Stop gave up on) ends at once: otherwise that call lived on past the test, and the process's
// end waited for it while the server kept it waiting.
class CStalledPeer {
public:
    CStalledPeer() {
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (m_socket == INVALID_SOCKET ||
            bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_socket, 16) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    ~CStalledPeer() { HangUp(); }
    // Every connection and the listening socket closed; a library reading from it fails now.
    void HangUp() {
        m_stop = true;
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (SOCKET held : m_held)
            closesocket(held);
        m_held.clear();
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
    CStalledPeer(const CStalledPeer&) = delete;
    CStalledPeer& operator=(const CStalledPeer&) = delete;
    // 0 when the socket could not be set up.
    int GetPort() const { return m_port; }

private:
    void Accept() {
        while (!m_stop) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(m_socket, &ready);
            timeval wait = {0, 50000};
            if (select(0, &ready, nullptr, nullptr, &wait) <= 0)
                continue;
            const SOCKET peer = accept(m_socket, nullptr, nullptr);
            if (peer != INVALID_SOCKET)
                m_held.push_back(peer);
        }
    }

    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<SOCKET> m_held; // the acceptor's until it is joined
    std::thread m_acceptor;
};

// The call a stop gave up on still runs inside the library until the stalled peer hangs up;
// the column's next update waits for it before it begins. The test then ends with no thread
// inside the library: a process that exits while one is (holding the heap's lock, say) can
// hang in its last steps under Wine.
inline bool EndAbandonedCall(CColumn& column, CStalledPeer& peer) {
    peer.HangUp();
    column.Update();
    return WaitDone(column);
}

// Starts an update of `column`, lets the library reach its stalled peer, then stops the
// update as the Stop command does: the seconds the stop took.
inline double SecondsToStopAStalledUpdate(CColumn& column) {
    column.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto start = std::chrono::steady_clock::now();
    column.CancelUpdate();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace PluginTestHost
