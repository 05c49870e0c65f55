#pragma once
// A shortcut file made through the shell's link object (Win32 only; COM must be initialised on
// the calling thread).
#include <string>

struct ShellLinkSpec {
    std::string target;
    std::string arguments;
    std::string workingFolder;
    std::string description;
    std::string iconPath;
    int iconIndex = 0;
    int showCommand = 1;
};

// False when the link object cannot be made or the file cannot be written.
bool CreateShellLink(const std::string& linkPath, const ShellLinkSpec& spec);
