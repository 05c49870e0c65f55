#include "foundation/win/Shell.h"

#include "foundation/Environment.h"

#include <windows.h>
#include <shellapi.h>

void OpenInBrowser(const std::string& url) {
    std::string page = GetModuleFolder() + "keyboard.html";
    char program[MAX_PATH + 1] = {};
    HINSTANCE found = FindExecutableA(page.c_str(), nullptr, program);
    if (reinterpret_cast<INT_PTR>(found) > 32 && program[0]) {
        // The address is one argument: a quote inside it must not open a second one.
        std::string argument = "\"";
        for (char c : url)
            if (c != '"')
                argument += c;
        argument += '"';
        ShellExecuteA(nullptr, "open", program, argument.c_str(), nullptr, SW_SHOWNORMAL);
    } else {
        ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}
