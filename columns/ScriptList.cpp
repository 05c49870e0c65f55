/*
 * Lists the script files by loading each once into a throwaway column, keeping only those that
 * load and reading their titles. MakeColumn later loads the chosen file again into a new column.
 */
#include "columns/ScriptList.h"

#include "foundation/FileFinder.h"

#include <algorithm>

void CScriptList::Load(const std::string& programFolder) {
    m_files.clear();
    const std::string folder = programFolder + "Scripts\\";
    std::vector<std::string> names;
    CFileFinder finder(folder + "*.xml");
    while (finder.FindNext()) {
        if (!finder.IsFolder())
            names.push_back(finder.GetFileName());
    }
    // The names are sorted so the menu follows file-name order, whatever order the finder returned
    // them in.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        CScriptColumn column;
        if (!column.LoadScriptFile(folder + name))
            continue;
        // A script without a name is listed by its file name.
        std::string title = column.GetOwnTitle();
        if (title.empty())
            title = name.substr(0, name.size() - 4);
        m_files.push_back({folder + name, title});
    }
}

std::unique_ptr<CScriptColumn> CScriptList::MakeColumn(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto column = std::make_unique<CScriptColumn>();
    if (!column->LoadScriptFile(m_files[static_cast<size_t>(index)].path))
        return nullptr;
    if (column->GetOwnTitle().empty())
        column->SetTitle(m_files[static_cast<size_t>(index)].title);
    return column;
}
