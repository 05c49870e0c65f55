#pragma once
// Enumerates the files matching a pattern such as "C:\\Program\\Plugins\\*.dll". Portable
// interface; Win32 uses FindFirstFileA, POSIX a directory scan with fnmatch(3).
#include <memory>
#include <string>

class CFileFinder {
public:
    explicit CFileFinder(std::string pattern);
    ~CFileFinder();
    CFileFinder(const CFileFinder&) = delete;
    CFileFinder& operator=(const CFileFinder&) = delete;

    // The first call starts the enumeration, later calls continue it; false when there is
    // no (further) file.
    bool FindNext();
    // The current file's name without its folder.
    const std::string& GetFileName() const { return m_name; }
    bool IsFolder() const { return m_isFolder; }

    struct State;

private:
    std::string m_pattern;
    std::string m_name;
    bool m_isFolder = false;
    std::unique_ptr<State> m_state;
};
