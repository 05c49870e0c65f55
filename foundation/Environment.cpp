/*
 * Resolves the data and startup folders and the XP check from the system-facing queries declared
 * in Environment.h.
 */
#include "foundation/Environment.h"

std::string GetDataFolder() {
    std::string appData = GetShellFolder("AppData");
    if (!appData.empty()) {
        // Adds a separator only when it is missing, so "C:\Data" and "C:\Data\" give the same
        // folder.
        if (appData.back() != kPathSeparator)
            appData += kPathSeparator;
        std::string folder = appData + "Glimmerpost";
        if (FolderExists(folder))
            return folder;
    }
    return GetModuleFolder() + "UserData";
}

std::string GetStartupFolder() {
    return GetShellFolder("Startup");
}

bool IsWindowsXPOrLater() {
    int code = 0;
    return GetWindowsVersionCode(code) && code == 5;
}
