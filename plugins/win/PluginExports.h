#pragma once
// The exports every source plug-in library has in common, as functions each library's
// export file calls with its own texts and resource ids. Nothing thrown leaves an export.
#include <windows.h>

namespace PluginExports {

extern const char* const kPrologue;
extern const char* const kEpilogue;

// The library's module handle, kept by its entry point.
void SetModule(HINSTANCE module);
HINSTANCE GetModule();

HWND CreatePage(int resourceId, HWND parent);
HICON LoadPluginIcon(int resourceId);

} // namespace PluginExports
