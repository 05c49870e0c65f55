#pragma once
// The blog editor's two browser pages (the design view and the preview): a child window over
// an HTML document that the editor writes and reads through the editing surface. The program
// makes them over its browser host (mainwindow/win/BlogBrowserPane.h) and hands the editor
// the factory; without one, or when the factory makes nothing, the editor shows a blank pane
// with no document, so the design and preview pages stay empty and keep nothing.
#include "blog/HtmlEditingSurface.h"

#include <windows.h>

#include <memory>

// What the design view posts to the editor for its context menu: the menu id (413), then the
// cursor's screen position packed as for WM_CONTEXTMENU.
constexpr UINT kBlogShowContextMenu = WM_USER + 107;

class IBlogBrowserPane : public IHtmlEditingSurface {
public:
    // The pane's window, a child of `parent`; nullptr when it could not be made.
    virtual HWND CreatePane(HWND parent, UINT id) = 0;
    virtual HWND GetPaneWindow() const = 0;
};

class IBlogBrowserFactory {
public:
    virtual ~IBlogBrowserFactory() = default;
    // `design`: the document is switched to editing mode and its context menu goes to the
    // editor window (the pane's parent's parent) as kBlogShowContextMenu.
    virtual std::unique_ptr<IBlogBrowserPane> MakePane(bool design) = 0;
};

// A white pane with no document: every surface operation answers false.
class CBlankBrowserPane : public IBlogBrowserPane {
public:
    ~CBlankBrowserPane() override;
    HWND CreatePane(HWND parent, UINT id) override;
    HWND GetPaneWindow() const override { return m_hWnd; }

    bool SetBodyHtml(const std::string&) override { return false; }
    bool GetBodyHtml(std::string&) override { return false; }
    bool QueryCommand(const std::string&, bool&, bool&) override { return false; }
    bool ExecCommand(const std::string&, const std::string*) override { return false; }
    bool GetBlockFormats(std::vector<std::string>&) override { return false; }
    bool QueryBlockFormat(bool&, bool&) override { return false; }
    bool SetBlockFormat(const std::string&) override { return false; }
    bool GetSelectionHtml(std::string&) override { return false; }
    bool PasteHtml(const std::string&) override { return false; }

private:
    HWND m_hWnd = nullptr;
};
