#pragma once
// What one source plug-in library is: its texts and resources, and the three things only it
// knows (showing its settings on its page, reading them back, reading its source as a feed).
// The library's fifteen exports (SourcePluginExports.inc) answer the host from it.
#include <windows.h>

#include <string>

class CSourcePlugin {
public:
    struct Texts {
        const char* name;
        const char* description;
        const char* menuString;
        int viewMode;
        int iconId; // resource ids in the library
        int pageId;
    };

    explicit CSourcePlugin(const Texts& texts) : m_texts(texts) {}
    virtual ~CSourcePlugin() = default;
    CSourcePlugin(const CSourcePlugin&) = delete;
    CSourcePlugin& operator=(const CSourcePlugin&) = delete;

    const Texts& GetTexts() const { return m_texts; }

    // Shows stored settings on the page; nothing when they cannot be read.
    virtual void ShowSettings(const char* settings, int length, HWND page) const = 0;
    // The page's values as the settings text the library stores.
    virtual std::string ReadSettings(HWND page) const = 0;
    // The source as RSS text; false when it could not be read.
    virtual bool ReadFeed(const char* settings, int length, std::string& rss) const = 0;

private:
    Texts m_texts;
};

// The library's one plug-in, defined by each library.
const CSourcePlugin& TheSourcePlugin();
