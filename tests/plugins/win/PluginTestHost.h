#pragma once
// What the plug-in libraries' tests share: the program's own host loading the libraries the
// build put in "Plugins", a parent window for settings pages, waiting for a column's update.
#include "columns/Column.h"
#include "columns/PluginHost.h"

#include <windows.h>

#include <chrono>
#include <thread>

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

} // namespace PluginTestHost
