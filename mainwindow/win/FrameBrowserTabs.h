#pragma once
// The main window's view tabs: "Feeds" (tab 0: the item list over the preview, or the
// newspaper) and the browser tabs opened from pages, the address box and commands. It owns the
// tab strip and the tabs, answers the messages the browser panes send about them, and runs
// find in page and the text size on the browser the user sees. Its map is chained into the
// frame's; what it needs of the window around it goes through Host.
#include "controls/win/TabbedWindowKinds.h"
#include "framework/win/FindDialog.h"
#include "framework/win/MessageMap.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/BrowserTabView.h"
#include "resources/CommandIds.h"

#include <memory>
#include <string>
#include <vector>

class CFrameBrowserTabs : public CMessageMap {
public:
    class Host {
    public:
        // A feed address the user subscribed to from a page: a new RSS column, announced.
        virtual void SubscribeFeed(const std::string& address) = 0;
        // The browser of "Feeds" for the layout shown: the preview, or the newspaper.
        virtual CBrowserHost& FeedsBrowser() = 0;
        // The newspaper's browser, which takes its own keys while it has the focus.
        virtual CBrowserHost& NewspaperBrowser() = 0;
        // The current view tab changed (null: "Feeds"): the layout and the address box follow.
        virtual void ShowViewTab(CBrowserTabView* tab) = 0;
        virtual void ShowInfoText(const std::string& text) = 0;

    protected:
        ~Host() = default;
    };

    explicit CFrameBrowserTabs(Host& host) : m_host(host) {}
    ~CFrameBrowserTabs() override = default;
    CFrameBrowserTabs(const CFrameBrowserTabs&) = delete;
    CFrameBrowserTabs& operator=(const CFrameBrowserTabs&) = delete;

    // The strip in `parent`; `frame` owns the tabs' windows and gets their messages.
    void Create(HWND frame, HWND parent);
    CViewTabbedWindow& ViewTabs() { return m_viewTabs; }
    // The view of "Feeds" for the layout: the item list and preview, or the newspaper.
    void SetFeedsTabView(HWND view);

    // An address clicked in a page or asked for by a command: the newspaper's own page in
    // place, a web address in the system's browser when the settings choose it, anything else
    // in a new browser tab (returned).
    CBrowserTabView* OpenInBrowserTab(const std::string& address, bool feedQuestionAsked = false);
    int GetBrowserTabCount() const { return static_cast<int>(m_tabs.size()); }
    // Browser tab `index` counted from 0 (view tab index + 1), or null.
    CBrowserTabView* GetBrowserTab(int index) const;
    // The current browser tab; null while "Feeds" is current.
    CBrowserTabView* CurrentBrowserTab() const;
    int GetCurrentViewTab() const;
    void SelectViewTab(int index);
    // Ctrl+Tab: the next view tab, after the last one "Feeds".
    void SelectNextViewTab();
    // The view tab index of a browser tab, -1 when it is not in the strip.
    int ViewTabIndex(const CBrowserTabView* tab) const;
    void CloseBrowserTab(CBrowserTabView* tab);
    // Every browser tab goes, "Feeds" stays (also as the window closes).
    void CloseAllBrowserTabs();
    // The browser the user sees: the current browser tab, else the browser of "Feeds".
    CBrowserHost& ShownBrowser();
    // After the accelerators, for keys with the focus in the panes (the strip's parent):
    // Ctrl+Tab selects the next view tab; keys and mouse messages in the newspaper or the current
    // browser tab go to that browser's own keys.
    bool PreTranslateBrowserKeys(MSG* msg);
    // The "discovered" drop-down (menu 398): while a browser tab is current its found feeds
    // (at most 25) replace the "No Items Discovered" entry; choosing one subscribes it.
    void FillFoundFeedsMenu(HMENU menu);
    // Find in page on the shown browser; F3 repeats the last text there.
    void FindInPage(const std::string& text, long flags);
    void FindNextInPage();

    BEGIN_MSG_MAP(CFrameBrowserTabs)
    MESSAGE_HANDLER(UWM_OPENURL, OnOpenUrl)
    MESSAGE_HANDLER(UWM_NEWBROWSERTAB, OnNewBrowserTab)
    MESSAGE_HANDLER(UWM_SETTABTITLE, OnSetTabTitle)
    MESSAGE_HANDLER(UWM_CLOSEBROWSERTAB, OnCloseBrowserTabMessage)
    MESSAGE_HANDLER(UWM_ADDBROWSERTAB, OnAddBrowserTab)
    MESSAGE_HANDLER(UWM_SUBSCRIBETAB, OnSubscribeTab)
    MESSAGE_HANDLER(WM_NOTIFY, OnViewTabNotify)
    MESSAGE_HANDLER(CFindDialog::FindDialogMessage(), OnFindDialogEvent)
    COMMAND_ID_HANDLER(ID_TAB_CLOSE, OnCloseTab)
    COMMAND_ID_HANDLER(ID_ACCEL_CLOSE_TAB, OnCloseCurrentTab)
    COMMAND_ID_HANDLER(ID_TAB_CLOSE_ALL, OnCloseAllTabs)
    COMMAND_ID_HANDLER(ID_TAB_COPY_ADDRESS, OnCopyTabAddress)
    COMMAND_ID_HANDLER(ID_TAB_OPEN_EXTERNAL, OnOpenTabExternal)
    // Outside a browser tab these pass on to the unread items and the selection's updates.
    COMMAND_ID_HANDLER(ID_GO_BACK, OnTabBack)
    COMMAND_ID_HANDLER(ID_GO_FORWARD, OnTabForward)
    COMMAND_ID_HANDLER(ID_STOP_OR_STOP_LOADING, OnTabStop)
    COMMAND_ID_HANDLER(ID_UPDATE_OR_REFRESH, OnTabRefresh)
    COMMAND_ID_HANDLER(ID_FIND, OnFind)
    COMMAND_ID_HANDLER(ID_ACCEL_FIND, OnFind)
    COMMAND_ID_HANDLER(ID_FIND_NEXT, OnFindNext)
    COMMAND_ID_HANDLER(ID_ACCEL_FIND_NEXT, OnFindNext)
    COMMAND_ID_HANDLER(ID_TEXT_LARGER, OnTextLarger)
    COMMAND_ID_HANDLER(ID_ACCEL_TEXT_LARGER, OnTextLarger)
    COMMAND_ID_HANDLER(ID_TEXT_SMALLER, OnTextSmaller)
    COMMAND_ID_HANDLER(ID_ACCEL_TEXT_SMALLER, OnTextSmaller)
    COMMAND_RANGE_HANDLER(ID_DISCOVERED_FEED_FIRST, ID_DISCOVERED_FEED_FIRST + 99, OnFoundFeed)
    MESSAGE_HANDLER(UWM_BROWSERSTATUS, OnBrowserStatus)
    END_MSG_MAP()

private:
    // The browser tab whose host window this is (compared, never dereferenced), or null.
    CBrowserTabView* TabByHost(HWND host) const;
    CBrowserTabView* MakeBrowserTab();

    LRESULT OnOpenUrl(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnNewBrowserTab(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnSetTabTitle(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnCloseBrowserTabMessage(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnAddBrowserTab(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnSubscribeTab(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnViewTabNotify(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnFindDialogEvent(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnCloseTab(WORD, WORD, HWND, bool&);
    LRESULT OnCloseCurrentTab(WORD, WORD, HWND, bool&);
    LRESULT OnCloseAllTabs(WORD, WORD, HWND, bool&);
    LRESULT OnCopyTabAddress(WORD, WORD, HWND, bool&);
    LRESULT OnOpenTabExternal(WORD, WORD, HWND, bool&);
    LRESULT OnTabBack(WORD, WORD, HWND, bool& handled);
    LRESULT OnTabForward(WORD, WORD, HWND, bool& handled);
    LRESULT OnTabStop(WORD, WORD, HWND, bool& handled);
    LRESULT OnTabRefresh(WORD, WORD, HWND, bool& handled);
    LRESULT OnFind(WORD, WORD, HWND, bool&);
    LRESULT OnFindNext(WORD, WORD, HWND, bool&);
    LRESULT OnTextLarger(WORD, WORD, HWND, bool&);
    LRESULT OnTextSmaller(WORD, WORD, HWND, bool&);
    LRESULT OnFoundFeed(WORD, WORD id, HWND, bool&);
    LRESULT OnBrowserStatus(UINT, WPARAM wParam, LPARAM lParam, bool&);

    Host& m_host;
    HWND m_frame = nullptr;
    HWND m_panes = nullptr;
    CViewTabbedWindow m_viewTabs{true};
    std::vector<std::unique_ptr<CBrowserTabView>> m_tabs;
    std::unique_ptr<CFindDialog> m_findDialog;
    std::string m_findText;
    long m_findFlags = 0;
};
