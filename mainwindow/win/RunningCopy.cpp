#include "mainwindow/win/RunningCopy.h"

#include "mainwindow/CommandLine.h"
#include "mainwindow/DdeCommand.h"
#include "mainwindow/win/MainFrame.h"

#include <windows.h>

namespace {

// The running copy has a folder of its own: it is handed the whole path.
std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

} // namespace

bool HandFileToRunningCopy(const std::string& commandLine, unsigned waitMs) {
    const std::string file = CommandLineFile(commandLine);
    if (file.empty())
        return false;
    const std::string command = MakeDdeOpenCommand(FullPath(file));
    // The running copy may still be starting: its frame comes once its data is read.
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND frame = ::FindWindowA(kMainFrameClassName, nullptr)) {
            DWORD processId = 0;
            ::GetWindowThreadProcessId(frame, &processId);
            // Its question about the file may come to the front.
            ::AllowSetForegroundWindow(processId);
            COPYDATASTRUCT data = {};
            data.dwData = kOpenCommandCopyTag;
            data.cbData = static_cast<DWORD>(command.size());
            data.lpData = const_cast<char*>(command.data());
            DWORD_PTR taken = FALSE;
            if (::SendMessageTimeoutA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                      SMTO_ABORTIFHUNG, 10000, &taken) &&
                taken)
                return true;
        }
        if (::GetTickCount() - start >= waitMs)
            return false;
        ::Sleep(100);
    }
}
