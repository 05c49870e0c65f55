// Shows a message box with an icon and its check box and holds it open until the screenshot
// script has taken its picture (for review by eye, not an assertion). GP_SHOT_DIR names the
// folder where the two hand-shake files appear.
#include "controls/win/AppMessageBox.h"
#include "framework/win/DialogDriver.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
} // namespace

int main() {
    const char* dir = std::getenv("GP_SHOT_DIR");
    if (!dir || !*dir) {
        std::puts("GP_SHOT_DIR is not set");
        return 2;
    }
    const std::string ready = std::string(dir) + "\\shot.ready";
    const std::string done = std::string(dir) + "\\shot.done";
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.Click(IDMBCHECK);
        ::RedrawWindow(d.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        if (FILE* f = std::fopen(ready.c_str(), "w"))
            std::fclose(f);
        // Keep painting while the picture is taken, at most 20 seconds.
        DWORD start = ::GetTickCount();
        while (!Exists(done) && ::GetTickCount() - start < 20000) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(20);
        }
        d.Click(IDYES);
    });
    int result = AppMessageBox(nullptr,
                               "Do you really want to delete the selected feeds?\n"
                               "Their items and saved states will be lost.\n"
                               "\"Tom & Jerry\" runs C:\\first & second && third &#x202E;",
                               "Glimmerpost", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DONTASKAGAIN);
    std::printf("result 0x%08x\n", static_cast<unsigned>(result));
    return result == (IDYES | static_cast<int>(MB_DONTASKAGAIN)) ? 0 : 1;
}
