#pragma once
// The search scripts beside the program ("Scripts\*.xml"), listed once at start-up for the
// "Services" menus: each file that reads as a script, with the title it gives, in file-name
// order. A script column is made from an entry when its command is chosen.
#include "columns/ScriptColumn.h"

#include <memory>
#include <string>
#include <vector>

struct CScriptFile {
    std::string path;
    std::string title;
};

class CScriptList {
public:
    // Lists "<folder>Scripts\*.xml" (the folder with its trailing separator).
    void Load(const std::string& programFolder);
    const std::vector<CScriptFile>& GetFiles() const { return m_files; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    // A new script column read from the script at that position (no id yet); null outside
    // the list or when the file no longer reads as a script.
    std::unique_ptr<CScriptColumn> MakeColumn(int index) const;

private:
    std::vector<CScriptFile> m_files;
};
