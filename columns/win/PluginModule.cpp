/*
 * Loads plugin modules with LoadLibraryExA, passing the flags through unchanged; closing a null
 * module does nothing.
 */
#include "columns/PluginModule.h"

#include <windows.h>

PluginModuleHandle OpenPluginModule(const std::string& path, unsigned flags) {
    return LoadLibraryExA(path.c_str(), nullptr, flags);
}

void* FindPluginExport(PluginModuleHandle module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void ClosePluginModule(PluginModuleHandle module) {
    if (module)
        FreeLibrary(static_cast<HMODULE>(module));
}
