#pragma once
// The platform's open and save dialogs. The filter is written with '|' between its parts
// ("Feed lists|*.opml;*.xml|All files|*.*").
#include <windows.h>

#include <string>
#include <vector>

class CFileDialog {
public:
    CFileDialog(bool open, const std::string& filter, const std::string& defaultExtension = "",
                const std::string& fileName = "", DWORD flags = 0);

    void SetTitle(const std::string& title) { m_title = title; }
    void SetInitialFolder(const std::string& folder) { m_folder = folder; }
    // IDOK or IDCANCEL.
    INT_PTR DoModal(HWND owner = ::GetActiveWindow());

    // The chosen file (the first one with OFN_ALLOWMULTISELECT).
    std::string GetPathName() const { return m_paths.empty() ? std::string() : m_paths.front(); }
    // Every chosen file, as full paths.
    const std::vector<std::string>& GetPathNames() const { return m_paths; }
    int GetFilterIndex() const { return m_filterIndex; }

private:
    bool m_open;
    std::string m_filter;
    std::string m_extension;
    std::string m_fileName;
    std::string m_title;
    std::string m_folder;
    DWORD m_flags;
    int m_filterIndex = 1;
    std::vector<std::string> m_paths;
};
