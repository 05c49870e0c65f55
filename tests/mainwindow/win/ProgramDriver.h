#pragma once
// Drives the real program from a test: starts a copy of Glimmerpost.exe from a folder of its
// own (so its data goes to "UserData" beside it), finds its frame, closes it the way the
// window manager does (WM_CLOSE) and waits for it to end. GP_PROGRAM_PATH names the built
// program.
#include "mainwindow/win/MainFrame.h"

#include <windows.h>

#include <string>

namespace ProgramDriver {

// Copies the program into the folder; false when it cannot.
inline bool InstallProgram(const std::string& folder) {
    std::string target = folder + "\\Glimmerpost.exe";
    return ::CopyFileA(GP_PROGRAM_PATH, target.c_str(), FALSE) != FALSE;
}

class CProgram {
public:
    CProgram() = default;
    ~CProgram() { Kill(); }
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    bool Start(const std::string& folder, const std::string& arguments = std::string()) {
        std::string command = "\"" + folder + "\\Glimmerpost.exe\"";
        if (!arguments.empty())
            command += " " + arguments;
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                              folder.c_str(), &si, &pi))
            return false;
        ::CloseHandle(pi.hThread);
        m_process = pi.hProcess;
        m_processId = pi.dwProcessId;
        return true;
    }

    // The frame of this process, waiting up to `ms` for it.
    HWND WaitForFrame(DWORD ms) {
        DWORD end = ::GetTickCount() + ms;
        do {
            HWND found = nullptr;
            while ((found = ::FindWindowExA(nullptr, found, kMainFrameClassName, nullptr))) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(found, &pid);
                if (pid == m_processId && ::IsWindowVisible(found))
                    return found;
            }
            if (HasEnded())
                return nullptr;
            ::Sleep(50);
        } while (static_cast<int>(end - ::GetTickCount()) > 0);
        return nullptr;
    }

    DWORD ProcessId() const { return m_processId; }

    bool HasEnded() const {
        return !m_process || ::WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0;
    }

    // Waits for the process to end; false on time-out. `exitCode` gets its code.
    bool WaitForExit(DWORD ms, DWORD& exitCode) {
        if (!m_process || ::WaitForSingleObject(m_process, ms) != WAIT_OBJECT_0)
            return false;
        ::GetExitCodeProcess(m_process, &exitCode);
        return true;
    }

    // Asks the frame to close as the window manager would.
    bool Close(HWND frame) { return ::PostMessageA(frame, WM_CLOSE, 0, 0) != FALSE; }

    void Kill() {
        if (m_process) {
            if (!HasEnded()) {
                ::TerminateProcess(m_process, 1);
                ::WaitForSingleObject(m_process, 5000);
            }
            ::CloseHandle(m_process);
            m_process = nullptr;
        }
    }

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

// Writes what the screen shows of the window to a 24-bit BMP file, for review.
inline bool SaveWindowShot(HWND window, const std::string& path) {
    RECT rc;
    if (!::GetWindowRect(window, &rc))
        return false;
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
        ::SelectObject(memory, old);
        DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
        DWORD size = stride * static_cast<DWORD>(h);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
        file.bfSize = file.bfOffBits + size;
        HANDLE out =
            ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ok = ::WriteFile(out, &file, sizeof(file), &written, nullptr) &&
                 ::WriteFile(out, &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr) &&
                 ::WriteFile(out, bits, size, &written, nullptr);
            ::CloseHandle(out);
        }
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ok;
}

} // namespace ProgramDriver
