#pragma once
// One accepted plug-in library: its module and the entry points bound by name. Shared through
// std::shared_ptr (the host's table and every caller hold a reference); the last reference
// frees the library. Nothing thrown crosses into a plug-in, and every call out of the host
// catches what a plug-in call could raise on our side.
#include "columns/PluginInterface.h"
#include "columns/PluginModule.h"

#include <stdexcept>
#include <string>

// A plug-in's `update` gave no text: its source could not be read.
class CPluginUpdateFailed : public std::runtime_error {
public:
    CPluginUpdateFailed() : std::runtime_error("plug-in update failed") {}
};

class CPluginInfo {
public:
    CPluginInfo() = default;
    ~CPluginInfo();
    CPluginInfo(const CPluginInfo&) = delete;
    CPluginInfo& operator=(const CPluginInfo&) = delete;

    // Frees a module already held, then loads the library; true when it loaded.
    bool LoadModule(const std::string& path, unsigned flags);
    // Looks up every export; false when the marker or a required one is missing.
    bool BindExports();
    // Calls `load`.
    bool CallLoad() const;

    // The plug-in's name (empty when it answers none).
    std::string GetName() const;
    // The menu text; a plug-in without `menustring` (or answering none) is listed by name.
    std::string GetMenuString() const;

    void* CreateOptionsPage(void* parent) const;
    void SetupOptions(const std::string& settings, void* page) const;
    // The settings text the page holds. The plug-in is asked for the length first and then
    // given a buffer that holds it, so a long text is not lost; a refusal gives the empty text.
    std::string GetOptionsData(void* page) const;
    void* GetIcon() const;

    // One raw call of `update`.
    int Update(const char* settings, int length, char* buffer, int size) const;
    // The RSS text for the settings. The first buffer holds 65,536 characters; a plug-in that
    // answers it is too small is asked for the length and called again with a buffer of that
    // size (up to 16 MB). A plug-in that could not read its source (it says no more than that)
    // or never fits a buffer throws `CPluginUpdateFailed`.
    std::string RunUpdate(const std::string& settings) const;

private:
    PluginModuleHandle m_module = nullptr;
    PluginBoolFn m_load = nullptr;
    PluginVoidFn m_unload = nullptr;
    PluginTextFn m_name = nullptr;
    PluginTextFn m_description = nullptr;
    PluginTextFn m_menuString = nullptr;
    PluginUpdateFn m_update = nullptr;
    PluginCreateDialogFn m_createOptionDialog = nullptr;
    PluginSetupOptionsFn m_setupOptionsDlg = nullptr;
    PluginGetOptionsFn m_getOptionsDlgData = nullptr;
    PluginIntFn m_viewMode = nullptr;
    PluginTextFn m_prologue = nullptr;
    PluginTextFn m_pattern = nullptr;
    PluginTextFn m_epilogue = nullptr;
    PluginIconFn m_icon = nullptr;
};
