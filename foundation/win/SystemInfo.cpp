/*
 * Answers questions about the running program and the system: the executable's folder, a per-user
 * shell folder read from the registry, whether a path is a directory, and a number for the
 * platform and version.
 */
#include "foundation/Environment.h"
#include "foundation/win/Registry.h"

#include <windows.h>

std::string GetModuleFolder() {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // GetModuleFileNameA returns MAX_PATH for a cut path, so the length is capped; the folder
    // keeps its trailing backslash, or is empty without one.
    std::string folder(path, length < MAX_PATH ? length : MAX_PATH);
    std::string::size_type slash = folder.rfind('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string GetShellFolder(const std::string& name) {
    std::string value;
    ReadRegistryString(name, HKEY_CURRENT_USER,
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                       value);
    return value;
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path and a plain file both give false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool GetWindowsVersionCode(int& code) {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return false;
    // Any platform not listed returns false and leaves code unchanged.
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        code = 6;
        return true;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (info.dwMinorVersion >= 90 || LOWORD(info.dwBuildNumber) >= 3000)
            code = 3;
        else if (info.dwMinorVersion >= 10)
            code = 2;
        else
            code = 1;
        return true;
    case VER_PLATFORM_WIN32_NT:
        if (info.dwMajorVersion <= 3)
            code = 6;
        else if (info.dwMajorVersion == 4)
            code = 7;
        else if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0)
            code = 4;
        else
            code = 5;
        return true;
    default:
        return false;
    }
}
