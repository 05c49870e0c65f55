/*
 * Loads plugin modules through dlopen; the flags argument is ignored.
 */
#include "columns/PluginModule.h"

#include <dlfcn.h>

PluginModuleHandle OpenPluginModule(const std::string& path, unsigned) {
    std::string unixPath = path;
    for (char& c : unixPath)
        if (c == '\\')
            c = '/';
    // Backslashes become slashes; RTLD_NOW resolves symbols at load, and RTLD_LOCAL keeps them
    // private to the module.
    return dlopen(unixPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindPluginExport(PluginModuleHandle module, const char* name) {
    return module ? dlsym(module, name) : nullptr;
}

void ClosePluginModule(PluginModuleHandle module) {
    if (module)
        dlclose(module);
}
