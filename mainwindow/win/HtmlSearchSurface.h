#pragma once
// Find in page over the browser's document: text ranges of the body, the browser's own
// findText, bookmarks of the matches. Without a document (no HTML engine) there is no page.
#include "framework/win/ComPtr.h"
#include "mainwindow/PageFinder.h"

#include <mshtml.h>

class CHtmlSearchSurface : public CPageSearchSurface {
public:
    explicit CHtmlSearchSurface(ComPtr<IHTMLDocument2> document)
        : m_document(std::move(document)) {}

    bool StartAtTop() override;
    bool StartAfter(const std::wstring& bookmark) override;
    bool Find(const std::string& text, long flags, std::wstring& bookmark) override;

private:
    bool MakeRange();

    ComPtr<IHTMLDocument2> m_document;
    ComPtr<IHTMLTxtRange> m_range;
};
