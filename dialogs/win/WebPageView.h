#pragma once
// "Web Page" (280), the browser variant of the search template editor's page view: the
// column's cached page in a hosted browser. "Build" takes the browser's selection (its first
// run of text), finds it in the page's source and builds the pattern from there; "Reload"
// downloads the page again and shows it. Without a working browser (no HTML engine) the page
// still opens: the view stays empty and "Build" finds no selection.
#include "dialogs/win/ClassicButtons.h"
#include "framework/win/AxHost.h"
#include "framework/win/ComPtr.h"
#include "framework/win/PropertySheet.h"
#include "resources/WebEditorIds.h"

#include <commctrl.h>
#include <exdisp.h>

#include <string>

class CSearchTemplateEditor;

class CWebPageView : public CPropertyPageImpl {
public:
    explicit CWebPageView(CSearchTemplateEditor& editor);
    ~CWebPageView() override;
    void OnHelp() override;

    // Whether the system's HTML engine can be loaded at all; without it the page view has
    // nothing to show and the editor offers the source view alone.
    static bool HtmlEngineAvailable();
    // The editor's page was downloaded again: the browser shows the new cached file (nothing
    // while the view was never opened).
    void ShowNewPage();

    // For the tests: whether a browser control is hosted, and where it was sent.
    bool HasBrowser() const { return static_cast<bool>(m_browser); }
    const std::string& Address() const { return m_address; }
    HWND HostWindow() const { return m_host.m_hWnd; }

    BEGIN_MSG_MAP(CWebPageView)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    COMMAND_ID_HANDLER(IDC_VIEW_BUILD, OnBuild)
    COMMAND_ID_HANDLER(IDC_VIEW_RELOAD, OnReload)
    NOTIFY_HANDLER(IDC_VIEW_DEPTH_SPIN, UDN_DELTAPOS, OnDepthSpin)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnBuild(WORD, WORD, HWND, bool&);
    LRESULT OnReload(WORD, WORD, HWND, bool&);
    LRESULT OnDepthSpin(int, LPNMHDR header, bool&);
    void ShowPage();
    // The selection's markup; empty without a document or a selection.
    std::string SelectionHtml() const;

    CSearchTemplateEditor& m_editor;
    CAxHostWindow m_host;
    ComPtr<IWebBrowser2> m_browser;
    std::string m_address;
    CClassicButtons m_buttons;
};
