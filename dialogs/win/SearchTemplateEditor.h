#pragma once
// "Edit Search Template": the platform's property sheet with two pages, Search Template
// Properties and the page view. The properties page edits one template (a new one, or a copy
// of the selected one) and refuses OK while the pattern does not compile. The page view is
// "Html" (the column's cached page as text, read-only, in the editing component; a plain edit
// when the component is missing) or "Web Page" (the page in a browser, CWebPageView): "Build"
// makes a pattern from the selection and the depth and hands it to the properties page;
// "Reload" downloads the page again ("Downloading Feed"); "Find" searches the text; "Step"
// and "Reset" walk the pattern's pieces through it.
#include "controls/win/HtmlViewCtrl.h"
#include "dialogs/PatternDebugger.h"
#include "framework/win/PropertySheet.h"
#include "resources/WebEditorIds.h"

#include <commctrl.h>

#include <memory>
#include <string>

class CSearchTemplate;
class CSourceFindDialog;
class CWebColumn;
class CWebPageView;

class CSearchTemplateEditor;

class CSearchTemplatePropertiesPage : public CPropertyPageImpl {
public:
    explicit CSearchTemplatePropertiesPage(CSearchTemplateEditor& editor);
    bool OnApply() override;
    void OnHelp() override;
    // Puts a built pattern into the pattern edit.
    void SetPatternText(const std::string& pattern);
    // The pattern edit's text.
    std::string PatternText() const { return Text(IDC_STP_PATTERN); }
    // Whether OK (or Apply) stored the controls into the template.
    bool WasApplied() const { return m_applied; }

    BEGIN_MSG_MAP(CSearchTemplatePropertiesPage)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_STP_SEARCH, OnSearch)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSearch(WORD, WORD, HWND, bool&);
    std::string Text(int id) const;
    bool Checked(int id) const;
    // The controls into `search`; false (and the message shown) when the pattern is in error.
    bool Store(CSearchTemplate& search) const;

    CSearchTemplateEditor& m_editor;
    bool m_applied = false;
};

class CPageSourceView : public CPropertyPageImpl {
public:
    explicit CPageSourceView(CSearchTemplateEditor& editor);
    ~CPageSourceView() override;
    void OnHelp() override;
    // The editor's page was downloaded again: shown, with the pattern debugger back at its
    // start (nothing while the page was never opened).
    void ShowNewPage();

    BEGIN_MSG_MAP(CPageSourceView)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    COMMAND_ID_HANDLER(IDC_VIEW_BUILD, OnBuild)
    COMMAND_ID_HANDLER(IDC_VIEW_RELOAD, OnReload)
    COMMAND_ID_HANDLER(IDC_VIEW_FIND, OnFind)
    COMMAND_ID_HANDLER(IDC_VIEW_STEP, OnStep)
    COMMAND_ID_HANDLER(IDC_VIEW_RESET, OnReset)
    NOTIFY_HANDLER(IDC_VIEW_DEPTH_SPIN, UDN_DELTAPOS, OnDepthSpin)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnBuild(WORD, WORD, HWND, bool&);
    LRESULT OnReload(WORD, WORD, HWND, bool&);
    LRESULT OnFind(WORD, WORD, HWND, bool&);
    LRESULT OnStep(WORD, WORD, HWND, bool&);
    LRESULT OnReset(WORD, WORD, HWND, bool&);
    LRESULT OnDepthSpin(int, LPNMHDR header, bool&);
    // The page into the view: raw in the component, with "\r\n" line ends in the edit.
    void ShowPage();

    CSearchTemplateEditor& m_editor;
    std::unique_ptr<CSourceFindDialog> m_find;
    CPatternDebugger m_debugger;
    CHtmlViewCtrl m_source; // the component, when it could be made
};

class CSearchTemplateEditor {
public:
    // Both: "Web Page" beside "Html", the "Web Page" view left out where no HTML engine can
    // show a page.
    enum class PageView { Source, Browser, Both };

    // `search` is edited in place on OK; `page` is the column's cached page text, `pageUrl`
    // its address, `version` the column's template syntax. `column` (may be null: no
    // "Reload", and the browser shows a blank page) is the column the page belongs to.
    CSearchTemplateEditor(CSearchTemplate& search, std::string page, std::string pageUrl,
                          int version, const CWebColumn* column = nullptr,
                          PageView view = PageView::Source);
    ~CSearchTemplateEditor();
    // True after OK.
    bool Run(HWND owner);

    CSearchTemplate& Template() { return m_search; }
    const std::string& Page() const { return m_page; }
    const CWebColumn* Column() const { return m_column; }
    // "Reload" (and "Search" without a page): runs "Downloading Feed" for the column and
    // takes the page it wrote; false (and "Error while web feed reloading" shown over
    // `owner`) when the download did not end well.
    bool ReloadPage(HWND owner);
    const std::string& PageUrl() const { return m_pageUrl; }
    int Version() const { return m_version; }
    // "Build"'s hand-over from the page view to the properties page.
    void TakePattern(const std::string& pattern);
    // The pattern as the properties page holds it.
    std::string PatternText() const;

private:
    CSearchTemplate& m_search;
    std::string m_page;
    std::string m_pageUrl;
    int m_version;
    const CWebColumn* m_column;
    PageView m_pageView;
    CSearchTemplatePropertiesPage m_properties;
    CPageSourceView m_view;
    std::unique_ptr<CWebPageView> m_browserView;
};
