#pragma once
// The blog editor's preview: the entry's HTML shown in a second browser document, written in
// the code page of the encoding setting as the design view writes it. Nothing is read back.
#include "blog/HtmlEditingSurface.h"

#include <string>

class CBlogPreview {
public:
    // The surface is the caller's; nullptr unbinds.
    void SetSurface(IHtmlEditingSurface* surface) { m_surface = surface; }
    IHtmlEditingSurface* GetSurface() const { return m_surface; }

    // False when there is no document to show it in.
    bool SetHtml(const std::string& text, int encoding);

private:
    IHtmlEditingSurface* m_surface = nullptr;
};
