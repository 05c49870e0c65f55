/*
 * LoadAll fills m_byName from the plug-in folder and keeps the first library for each reported
 * name. The menu, position lookups and icons all walk that map in name order. AddIcons fills
 * m_imageIndex separately, and Clear empties it together with the table.
 */
#include "columns/PluginHost.h"

#include "foundation/FileFinder.h"

CPluginHost g_PluginHost;

void CPluginHost::LoadAll(const std::string& programFolder) {
    CFileFinder finder(programFolder + "Plugins\\*.dll");
    while (finder.FindNext()) {
        if (finder.IsFolder())
            continue;
        // A library that fails, or whose name is empty or already taken, leaves with its
        // shared_ptr, and its destructor frees the module.
        auto plugin = std::make_shared<CPluginInfo>();
        if (!BindPlugin(*plugin, programFolder + "Plugins\\" + finder.GetFileName()))
            continue;
        std::string name = plugin->GetName();
        if (name.empty() || m_byName.count(name))
            continue;
        m_byName.emplace(std::move(name), std::move(plugin));
    }
}

bool CPluginHost::BindPlugin(CPluginInfo& plugin, const std::string& path) {
    if (!plugin.LoadModule(path, 0))
        return false;
    if (!plugin.BindExports())
        return false;
    return plugin.CallLoad();
}

void CPluginHost::Clear() {
    m_byName.clear();
    m_imageIndex.clear();
}

PluginRef CPluginHost::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto it = m_byName.begin();
    // std::advance walks the map one step at a time, so the cost grows with the position.
    std::advance(it, index);
    return it->second;
}

PluginRef CPluginHost::FindByName(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<std::pair<int, std::string>> CPluginHost::GetMenuEntries() const {
    std::vector<std::pair<int, std::string>> entries;
    for (const auto& [name, plugin] : m_byName) {
        // Example: with 120 plug-ins the ids run from 50100 to 50198, and the last 21 in name
        // order get no entry.
        if (static_cast<int>(entries.size()) == kMaxMenuEntries)
            break;
        entries.emplace_back(kFirstMenuCommand + static_cast<int>(entries.size()),
                             plugin->GetMenuString());
    }
    return entries;
}

void CPluginHost::AddIcons(const std::function<int(void* icon)>& append) {
    for (const auto& [name, plugin] : m_byName) {
        void* icon = plugin->GetIcon();
        if (!icon)
            continue;
        const int index = append(icon);
        // emplace keeps an existing index, so a second AddIcons does not move a name's icon.
        if (index >= 0)
            m_imageIndex.emplace(name, index);
    }
}

int CPluginHost::GetImageIndex(const std::string& name) const {
    auto it = m_imageIndex.find(name);
    return it == m_imageIndex.end() ? -1 : it->second;
}
