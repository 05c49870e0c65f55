#pragma once
// The registry keys that make the shell open ".clm" column files with the program (through its
// DDE server) and show them with the program's icon, written at every start. A key that cannot
// be written is skipped with the keys below it; the others are written all the same.
#include <functional>
#include <string>
#include <vector>

struct FileTypeKey {
    std::string path;  // under HKEY_CLASSES_ROOT
    std::string value; // the key's default value
};

// The keys in the order they are written (a key before the keys below it).
std::vector<FileTypeKey> ColumnFileTypeKeys(const std::string& programPath);
// Writes each key through `write` (true when it was written), skipping the keys below one that
// failed; the number of keys written.
int WriteFileTypeKeys(const std::vector<FileTypeKey>& keys,
                      const std::function<bool(const FileTypeKey&)>& write);
