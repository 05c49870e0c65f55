#pragma once
// Where the program and its data live and which system runs it. Portable interface; the
// system-facing half is in win/SystemInfo.cpp and posix/SystemInfo.cpp.
#include <string>

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// The folder of the program file, with its trailing separator.
std::string GetModuleFolder();
// The application-data folder followed by "Glimmerpost" when that folder exists; otherwise
// the program folder followed by "UserData". Creates nothing.
std::string GetDataFolder();
// The user's "Startup" shell folder (empty when unknown).
std::string GetStartupFolder();
// A value of the user's Shell Folders key ("AppData", "Startup", ...); empty when missing.
// POSIX has no shell folders and always answers empty.
std::string GetShellFolder(const std::string& name);
bool FolderExists(const std::string& path);
// 1 Windows 95, 2 Windows 98, 3 Windows ME, 4 Windows 2000, 5 Windows XP or later,
// 6 NT 3.x or Win32s, 7 NT 4; false when the version cannot be read (always on POSIX).
bool GetWindowsVersionCode(int& code);
bool IsWindowsXPOrLater();
