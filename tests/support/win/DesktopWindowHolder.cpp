// Opens a hidden top-level window (so the program uses the desktop), says so on its output,
// keeps the window for the milliseconds given (0: until it is ended) and ends. Holds the desktop
// of a test session (scripts/wine-env.sh) and of tests/support/desktop_output_test.py.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const DWORD hold = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 1000;
    HWND window = ::CreateWindowExA(0, "STATIC", "holder", WS_OVERLAPPEDWINDOW, 0, 0, 120, 80,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return 1;
    std::printf("window\n");
    std::fflush(stdout);
    const DWORD end = ::GetTickCount() + hold;
    for (;;) {
        const DWORD now = ::GetTickCount();
        if (hold != 0 && static_cast<int>(end - now) <= 0)
            break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, hold != 0 ? end - now : INFINITE,
                                    QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    ::DestroyWindow(window);
    return 0;
}
