#pragma once
// The blog editor's browser pages on the program's browser host: the design view (the
// document in editing mode, its context menu sent to the editor window) and the preview.
// Texts cross the surface as UTF-8. Without an HTML document (Wine has no HTML engine) every
// operation answers false and the editor keeps its own copy of the entry.
#include "blog/win/BlogBrowserPane.h"
#include "mainwindow/win/BrowserHost.h"

class CBlogBrowserPane : public CBrowserHost, public IBlogBrowserPane {
public:
    explicit CBlogBrowserPane(bool design);

    HWND CreatePane(HWND parent, UINT id) override;
    HWND GetPaneWindow() const override { return GetHostWindow(); }

    bool SetBodyHtml(const std::string& html) override;
    bool GetBodyHtml(std::string& html) override;
    bool QueryCommand(const std::string& name, bool& supported, bool& enabled) override;
    bool ExecCommand(const std::string& name, const std::string* value) override;
    bool GetBlockFormats(std::vector<std::string>& names) override;
    bool QueryBlockFormat(bool& supported, bool& enabled) override;
    bool SetBlockFormat(const std::string& name) override;
    bool GetSelectionHtml(std::string& html) override;
    bool PasteHtml(const std::string& html) override;

    // The design view shows no browser menu: the editor's own goes up instead.
    bool OnContextMenu(DWORD id, POINT screen) override;
    // A body set before "about:blank" had loaded goes in now.
    void OnDocumentComplete(const std::string& address) override;

private:
    // The document, switched to editing mode on first use in the design view.
    ComPtr<IHTMLDocument2> Document();
    ComPtr<IHTMLTxtRange> SelectionRange();

    bool m_design;
    bool m_editing = false;
    bool m_hasPending = false;
    std::string m_pending;
};

// What the main frame hands the blog editor.
class CBlogBrowserFactory : public IBlogBrowserFactory {
public:
    std::unique_ptr<IBlogBrowserPane> MakePane(bool design) override {
        return std::make_unique<CBlogBrowserPane>(design);
    }
};
