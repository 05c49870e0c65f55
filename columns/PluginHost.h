#pragma once
// The table of source plug-ins: every library of the "Plugins" folder that binds and loads,
// filed by the name it reports (byte-wise order; the first library found under a name wins).
// Filled once at the frame's creation and read-only afterwards, so update workers read it
// without a lock.
#include "columns/PluginInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using PluginRef = std::shared_ptr<CPluginInfo>;

class CPluginHost {
public:
    // The Plugins menu's first command; at most kMaxMenuEntries plug-ins are listed.
    static constexpr int kFirstMenuCommand = 50100;
    static constexpr int kMaxMenuEntries = 99;

    // Scans "<folder>Plugins\*.dll" (the folder with its trailing separator).
    void LoadAll(const std::string& programFolder);
    // Loads one library into the record and binds it; false when it is no plug-in.
    static bool BindPlugin(CPluginInfo& plugin, const std::string& path);
    // Empties the table (and frees the libraries nobody else holds).
    void Clear();

    int GetCount() const { return static_cast<int>(m_byName.size()); }
    // The plug-in at a position of the name order; null outside 0..count-1.
    PluginRef GetAt(int index) const;
    PluginRef FindByName(const std::string& name) const;

    // The Plugins menu: command id and text for each plug-in in name order, at most 99.
    std::vector<std::pair<int, std::string>> GetMenuEntries() const;
    // Appends each plug-in's icon through `append`, which returns the index the icon got in
    // the image list (or -1); the first index per name is remembered.
    void AddIcons(const std::function<int(void* icon)>& append);
    // The remembered image index of the plug-in's icon, -1 when there is none.
    int GetImageIndex(const std::string& name) const;

private:
    // The byte-wise comparison of the names (std::string compares unsigned bytes).
    std::map<std::string, PluginRef> m_byName;
    std::map<std::string, int> m_imageIndex;
};

// The program's one table.
extern CPluginHost g_PluginHost;
