#pragma once
// The blog editor window ("BloggerFrame"): one entry written in three views (the design view
// on a browser document in editing mode, the HTML source view, the preview) and posted from
// here. The main frame makes it once and hides it rather than closing it; the entry's HTML
// moves between the views when the tab changes (read back from the view left, written into
// the view shown).
//
// BlogEditorFrame.cpp: creation, showing and hiding, the views and the tabs;
// BlogEditorCommands.cpp: the commands of the menus and the toolbar.
#include "blog/BlogPreview.h"
#include "blog/HtmlEditor.h"
#include "blog/win/BlogBrowserPane.h"
#include "blog/win/BlogPostBar.h"
#include "blog/win/HtmlSourceCtrl.h"
#include "controls/win/FlatCommandBar.h"
#include "controls/win/FlatFrameLook.h"
#include "controls/win/TabbedWindowKinds.h"
#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MessageLoop.h"
#include "framework/win/UpdateUI.h"
#include "resources/BlogIds.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class CBlogEditorFrame : public CFrameWindowImpl,
                         public CUpdateUI,
                         public CMessageFilter,
                         public CIdleHandler {
public:
    DECLARE_WND_CLASS("BloggerFrame")

    enum ViewMode { kDesignView = 0, kSourceView = 1, kPreviewView = 2 };
    // Ctrl+C of the editor's accelerator table: its Copy.
    static constexpr int kAccelCopy = 33054;

    // The browser pages come from `browsers` (the caller's; nullptr: blank pages).
    explicit CBlogEditorFrame(IBlogBrowserFactory* browsers = nullptr);
    ~CBlogEditorFrame() override;
    CBlogEditorFrame(const CBlogEditorFrame&) = delete;
    CBlogEditorFrame& operator=(const CBlogEditorFrame&) = delete;

    // The hidden top-level window.
    HWND CreateEditor();

    // Shown again where it was when it was hidden (or where the system puts it).
    void ShowEditor();
    // Remembers the placement, then hides.
    void HideEditor();
    // The placement shown again; `has` false when none was saved.
    void SetSavedPlacement(const WINDOWPLACEMENT& placement);
    bool GetSavedPlacement(WINDOWPLACEMENT& placement) const;
    // Told each time the editor hides, with the placement it saved.
    void SetPlacementListener(std::function<void(const WINDOWPLACEMENT&)> listener) {
        m_placementListener = std::move(listener);
    }
    // Told each time the editor's Settings dialog ends with OK, so the owner can store them.
    void SetSettingsListener(std::function<void()> listener) {
        m_settingsListener = std::move(listener);
    }
    bool IsEditorVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
    // True when the keyboard focus is this window or one of its children.
    bool HasFocusInside() const;

    // The body into the source and the design views, the title into the title edit. The entry
    // (body and title) is UTF-8 here and in every view.
    void LoadPost(const std::string& body, const std::string& title);
    // True when the views or the title hold an entry (one that was posted has been emptied).
    bool HasUnsentEntry();
    // LoadPost for a new entry from outside ("Blog It" and the like): an unsent entry of
    // another text is replaced only when the user says so. False when it was kept.
    bool OfferPost(const std::string& body, const std::string& title);
    void PullHtmlFromActiveView();
    void PushHtmlToActiveView();
    const std::string& GetBody() const { return m_body; }
    std::string GetTitle() { return m_postBar.GetTitle(); }
    ViewMode GetViewMode() const { return m_viewMode; }
    // Selects the tab of the view (as a click on it would).
    void SelectView(ViewMode mode);

    // Settings complete for posting; when not and `ask`, the user is asked to fill them.
    bool CheckBlogSettings(bool ask);

    CBlogSourceView& SourceView() { return m_source; }
    CHtmlEditor& DesignView() { return m_design; }
    CBlogPreview& PreviewView() { return m_preview; }
    CBlogPostBar& PostBar() { return m_postBar; }
    HWND GetToolBar() const { return m_toolbar; }
    HWND GetTabView() const { return m_tabs.m_hWnd; }

    bool PreTranslateMessage(MSG* msg) override;
    bool OnIdle() override;

    BEGIN_MSG_MAP(CBlogEditorFrame)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(kBlogShowContextMenu, OnShowContextMenu)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItem)
    MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOA, OnToolTipText)
    MESSAGE_HANDLER(WM_NOTIFY, OnTabNotify)
    NOTIFY_CODE_HANDLER(TBN_DROPDOWN, OnToolBarDropDown)
    COMMAND_ID_HANDLER(ID_BLOG_SETTINGS, OnSettings)
    COMMAND_ID_HANDLER(ID_BLOG_POST, OnPost)
    COMMAND_ID_HANDLER(ID_BLOG_RELOAD_CATEGORIES, OnReloadCategories)
    COMMAND_ID_HANDLER(ID_BLOG_UNDO, OnUndo)
    COMMAND_ID_HANDLER(ID_BLOG_CUT, OnCut)
    COMMAND_ID_HANDLER(ID_BLOG_COPY, OnCopy)
    COMMAND_ID_HANDLER(kAccelCopy, OnCopy)
    COMMAND_ID_HANDLER(ID_BLOG_PASTE, OnPaste)
    COMMAND_ID_HANDLER(ID_BLOG_PASTE_LINK, OnPasteLink)
    COMMAND_ID_HANDLER(ID_BLOG_SELECT_ALL, OnSelectAll)
    COMMAND_RANGE_HANDLER(ID_BLOG_BOLD, ID_BLOG_ALIGN_JUSTIFY, OnFormat)
    COMMAND_ID_HANDLER(ID_BLOG_FONT_COLOR, OnNothing)
    COMMAND_ID_HANDLER(ID_BLOG_FONT_COLOR_MENU, OnNothing)
    COMMAND_RANGE_HANDLER(ID_BLOG_COLOR_FIRST, ID_BLOG_COLOR_LAST, OnColor)
    COMMAND_ID_HANDLER(ID_BLOG_INSERT_LINK, OnInsertLink)
    COMMAND_ID_HANDLER(ID_BLOG_INSERT_TABLE, OnInsertTable)
    COMMAND_ID_HANDLER(ID_BLOG_INSERT_IMAGE, OnInsertImage)
    COMMAND_RANGE_HANDLER(ID_BLOG_LINE_BREAK, ID_BLOG_HORIZONTAL_RULE, OnFormat)
    COMMAND_RANGE_HANDLER(ID_BLOG_BULLETS, ID_BLOG_ORDERED_LIST, OnFormat)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    CHAIN_MSG_MAP_MEMBER(m_look)
    REFLECT_NOTIFICATIONS()
    CHAIN_MSG_MAP(CFrameWindowImpl)
    END_MSG_MAP()

private:
    // BlogEditorFrame.cpp
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
        handled = false;
        return 0;
    }
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnShowContextMenu(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnInitMenuPopup(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnToolTipText(int, NMHDR* header, bool&);
    LRESULT OnTabNotify(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnToolBarDropDown(int, NMHDR* header, bool& handled);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM, bool& handled);
    void CreateBars();
    void CreateViews();
    void UseEntryCodePage();
    void LeaveMessageLoop();
    void UpdateCategoryBox();
    // After the Settings dialog's OK: the categories shown again, the listener told.
    void SettingsAccepted();

    // BlogEditorCommands.cpp
    LRESULT OnSettings(WORD, WORD, HWND, bool&);
    LRESULT OnPost(WORD, WORD, HWND, bool&);
    LRESULT OnReloadCategories(WORD, WORD, HWND, bool&);
    LRESULT OnUndo(WORD, WORD, HWND, bool&);
    LRESULT OnCut(WORD, WORD, HWND, bool&);
    LRESULT OnCopy(WORD, WORD, HWND, bool&);
    LRESULT OnPaste(WORD, WORD, HWND, bool&);
    LRESULT OnPasteLink(WORD, WORD, HWND, bool&);
    LRESULT OnSelectAll(WORD, WORD, HWND, bool&);
    LRESULT OnFormat(WORD, WORD id, HWND, bool&);
    LRESULT OnNothing(WORD, WORD, HWND, bool&) { return 0; }
    LRESULT OnColor(WORD, WORD id, HWND, bool&);
    LRESULT OnInsertLink(WORD, WORD, HWND, bool&);
    LRESULT OnInsertTable(WORD, WORD, HWND, bool&);
    LRESULT OnInsertImage(WORD, WORD, HWND, bool&);
    // The source view's and the design view's ways of putting HTML around the selection. The
    // texts come from dialogs and the clipboard, in the system's code page.
    void WrapSelection(const std::string& ansiOpening, const std::string& ansiClosing);
    // An insert that leaves the selection after it.
    void InsertAtSelection(const std::string& ansiHtml);
    // "<HR/>" or "<br/>" in the source view: over the selection, else at the caret.
    void ReplaceOrInsert(const std::string& ansiText);
    bool SourceShown() const { return m_viewMode == kSourceView && m_source.m_hWnd; }
    bool DesignShown() const { return m_viewMode == kDesignView; }

    IBlogBrowserFactory* m_browsers;
    WINDOWPLACEMENT m_placement = {};
    bool m_hasPlacement = false;
    std::function<void(const WINDOWPLACEMENT&)> m_placementListener;
    std::function<void()> m_settingsListener;
    std::string m_body;
    CEditorTabbedWindow m_tabs{true};
    CBlogSourceView m_source;
    std::unique_ptr<IBlogBrowserPane> m_previewPane;
    CBlogPreview m_preview;
    std::unique_ptr<IBlogBrowserPane> m_designPane;
    CHtmlEditor m_design;
    CFlatCommandBar m_cmdBar;
    CFlatFrameLook m_look; // the rebar, toolbar and popup menus in the flat look
    HWND m_toolbar = nullptr;
    HMENU m_colorMenu = nullptr; // owned: menu 370, its first popup tracked under the button
    HACCEL m_accelerators = nullptr;
    bool m_inMessageLoop = false;
    ViewMode m_viewMode = kDesignView;
    CBlogPostBar m_postBar;
};
