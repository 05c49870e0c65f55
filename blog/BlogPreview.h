#pragma once
// The blog editor's preview: the entry's HTML (UTF-8, as the editor keeps it) shown in a second
// browser document. Nothing is read back.
#include "blog/HtmlEditingSurface.h"

#include <string>

class CBlogPreview {
public:
    // The surface is the caller's; nullptr unbinds.
    void SetSurface(IHtmlEditingSurface* surface) { m_surface = surface; }
    IHtmlEditingSurface* GetSurface() const { return m_surface; }

    // False when there is no document to show it in.
    bool SetHtml(const std::string& html);

private:
    IHtmlEditingSurface* m_surface = nullptr;
};
