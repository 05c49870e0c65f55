#pragma once
// Registry strings (Win32 only).
#include <string>
#include <windows.h>

// Opens the key for reading and reads the string value (at most 260 characters); false when
// the key or the value is missing or is not a string.
bool ReadRegistryString(const std::string& valueName, HKEY hive, const std::string& keyPath,
                        std::string& out);
// Creates or opens the key and writes the value as a string.
bool WriteRegistryString(HKEY hive, const std::string& keyPath, const std::string& valueName,
                         const std::string& text);
