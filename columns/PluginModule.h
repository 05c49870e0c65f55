#pragma once
// The system's side of loading a plug-in library: open it by path, look an export up by
// name, free it. Portable interface; win/PluginModule.cpp uses LoadLibraryExA and
// GetProcAddress, posix/PluginModule.cpp dlopen and dlsym.
#include <string>

using PluginModuleHandle = void*;

// Null when the library cannot be loaded. `flags` go to the system's loader (0 normally).
PluginModuleHandle OpenPluginModule(const std::string& path, unsigned flags);
// Null when the library has no such export.
void* FindPluginExport(PluginModuleHandle module, const char* name);
void ClosePluginModule(PluginModuleHandle module);
