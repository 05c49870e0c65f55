/*
 * Starts a program, document or address through the shell's "open" verb, shown normally.
 */
#include "foundation/ProgramLauncher.h"

#include <windows.h>
#include <shellapi.h>

bool StartProgram(const std::string& file, const std::string& parameters) {
    if (file.empty())
        return false;
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", file.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_SHOWNORMAL);
    // ShellExecuteA reports success with a value above 32; smaller values are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
