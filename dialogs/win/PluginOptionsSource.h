#pragma once
// What the "Plugin Settings" page needs of a loaded plug-in: its own settings dialog, made as
// a child of the sheet, filled from the column's settings text and read back. The frame
// answers it through the plug-in host.
#include <windows.h>

#include <string>

class CPluginOptionsSource {
public:
    virtual ~CPluginOptionsSource() = default;
    // The plug-in's page as a child of `sheet`, or none.
    virtual HWND CreateOptionsPage(HWND sheet) = 0;
    virtual void SetupOptions(const std::string& settings, HWND page) = 0;
    // The page's settings text whole, however long; false when the plug-in gave none (the
    // column's text then stays as it was).
    virtual bool GetOptionsData(HWND page, std::string& settings) = 0;
};
