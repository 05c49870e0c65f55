#pragma once
// The program's one top-level window and the composition root of the top floor: it builds the
// bars and panes, owns the update engine (CUpdateEngine: queue, scheduler, due check, periodic
// save) and forwards its timers to it, passes every model change to the views through one
// broadcast routine, and tears everything down in a fixed order when it closes.
//
// Its own files: MainFrameCreate.cpp (building the window), MainFrameScheduler.cpp (timers, and
// what the engine asks of the window), MainFrameBroadcast.cpp (hints and the private messages
// that carry them), MainFrameShutdown.cpp (close, end of session), MainFrameStorage.cpp (the tree
// files), MainFrameHosts.cpp (what the collaborators ask of it), MainFrameMenus.cpp (menus at
// the cursor, tool tips, the idle pass) and MainFrameKeys.cpp (keys before dispatch). Every
// other concern is a collaborator (mainwindow/win/Frame*.h) that owns its state and handlers,
// has its own message map chained into this one, and reaches the frame only through the small
// Host interface it declares.
#include "columns/EntryHolder.h"
#include "columns/PluginHost.h"
#include "columns/SaveWorker.h"
#include "controls/win/FlatCommandBar.h"
#include "controls/win/FlatFrameLook.h"
#include "controls/win/FlatSplitterWindow.h"
#include "framework/win/CommandBar.h"
#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MessageLoop.h"
#include "framework/win/MultiPaneStatusBar.h"
#include "framework/win/SplitterWindow.h"
#include "framework/win/UpdateUI.h"
#include "mainwindow/FrameKeys.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/KeyRouting.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/UpdateEngineHost.h"
#include "mainwindow/MemoriesViewPane.h"
#include "mainwindow/ViewPane.h"
#include "mainwindow/win/FrameAddressBox.h"
#include "mainwindow/win/FrameBlog.h"
#include "mainwindow/win/FrameBrowserTabs.h"
#include "mainwindow/win/FrameClipboard.h"
#include "mainwindow/win/FrameExchange.h"
#include "mainwindow/win/FrameFeedCommands.h"
#include "mainwindow/win/FrameHelp.h"
#include "mainwindow/win/FrameItemCommands.h"
#include "mainwindow/win/FrameLeftTabs.h"
#include "mainwindow/win/FrameMemories.h"
#include "mainwindow/win/FrameNewFeeds.h"
#include "mainwindow/win/FrameNewItems.h"
#include "mainwindow/win/FramePanes.h"
#include "mainwindow/win/FrameSearches.h"
#include "mainwindow/win/FrameServices.h"
#include "mainwindow/win/FrameShell.h"
#include "mainwindow/win/FrameStyles.h"
#include "mainwindow/win/FeedTreeView.h"
#include "mainwindow/win/ItemListView.h"
#include "mainwindow/win/MemoriesTreeView.h"
#include "mainwindow/win/NewspaperView.h"
#include "mainwindow/win/PreviewView.h"
#include "mainwindow/win/VersionCheckWorker.h"
#include "resources/MainFrameIds.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CColumn;
class CColumnGroup;
class CColumnTree;
class CFrameDocumentUi;
class CTreeEntry;

// Window class of the frame, for the single-instance checks and the test drivers.
constexpr char kMainFrameClassName[] = "GlimmerpostMainFrame";

class CMainFrame : public CFrameWindowImpl,
                   public CUpdateUI,
                   public CMessageFilter,
                   public CIdleHandler,
                   private CEntryHolder,
                   private CUpdateEngineHost,
                   private CFrameBrowserTabs::Host,
                   private CFrameItemCommands::Host,
                   private CFramePanes::Host,
                   private CFrameLeftTabs::Host,
                   private CFrameShell::Host,
                   private CFrameHelp::Host,
                   private CFrameMemories::Host,
                   private CFrameSearches::Host,
                   private CFrameServices::Host,
                   private CFrameNewItems::Host,
                   private CFrameNewFeeds::Host,
                   private CFrameFeedCommands::Host,
                   private CFrameBlog::Host,
                   private CFrameExchange::Host {
    DECLARE_WND_CLASS(kMainFrameClassName)
public:
    // Timer ids.
    enum : UINT_PTR {
        IDT_SECONDTICK = 100,
        IDT_SCHEDULE = 101,
        IDT_IDLE5S = 102,
        IDT_TRAYANIMATION = CFrameShell::kAnimationTimer,
        IDT_CONNECTION = 105,
        IDT_VERSIONCHECK = 106,
        // While updates wait or run the queue is looked at this often besides the tick.
        IDT_QUEUE = 107,
    };

    CMainFrame();
    ~CMainFrame() override;

    // Where settings.xml and the tree files are read and written: the user data folder, or a
    // folder of a test's own (set before the window is created).
    void SetDataFolder(const std::string& folder) { m_dataFolder = folder; }
    const std::string& GetDataFolderPath() const override { return m_dataFolder; }

    // Before the window exists: settings.xml and what the frame takes from it.
    void LoadStartupSettings();
    // After the window is shown: the saved placement, splitter positions, focus.
    void RestoreLayout();
    // The start's show: the frame comes up with its saved placement and panes already laid
    // out, so its first frame is the one the user left (a layout after the show made the window
    // wait a few hundred milliseconds on a large tree). A maximised frame learns its size only
    // from the show, and is laid out after it.
    void ShowRestored(int showCommand);

    // The feed-tree document and its root. The frame owns the document until the feeds tree
    // view takes it over; the memories tree likewise until the memories view does.
    CColumnTree& GetTree() { return *m_tree; }
    CColumnGroup& GetRoot();
    CColumnGroup& GetMemoriesRoot() { return *m_memories; }
    // The entry with this id in the feed tree, or null.
    CTreeEntry* FindEntryById(int id) const override;
    // True when the pointer names an entry of the feed tree (compared, never dereferenced).
    bool IsEntryInTree(const CTreeEntry* entry) const override;

    // Engine: the frame owns it and forwards its timers.
    CUpdateEngine& Engine() { return m_engine; }
    const CUpdateEngine& Engine() const { return m_engine; }
    bool EnqueueColumn(CColumn* column) override { return m_engine.EnqueueColumn(column); }
    // "Update All Feeds": tells the user when no connection is seen.
    void UpdateAllFeeds();
    void StopEngine();
    void StartVersionCheck();
    // The version check's address (the maker's server unless a test says otherwise).
    void SetVersionAddress(const std::string& address) { m_versionWorker.SetAddress(address); }

    // New entries from their dialogs and the selection's batch settings.
    CFrameNewFeeds& NewFeeds() { return m_newFeeds; }
    // Properties, delete, update and stop of existing entries; filters.
    CFrameFeedCommands& FeedCommands() { return m_feedCommands; }
    // The selected entry when it is a group, otherwise the root.
    CColumnGroup& InsertionParent() override;

    // Change hints.
    void BroadcastHint(int code, CTreeEntry* entry) override;
    // One hint for many entries (a bulk mark): each entry and each filter watching any of them
    // hears it once, and each view takes them in together.
    void BroadcastHints(int code, const std::vector<CTreeEntry*>& entries) override;
    // The frame's own hold on entries (the selection, the new-items window's lines); the
    // views it shows are holders of their own.
    void ReleaseEntry(CTreeEntry* entry) override;
    // After entries were freed: the item list or the newspaper shows the current view again.
    void ShowAfterRelease() override;
    void DispatchHints(const std::vector<CTreeEntry*>& entries, int code);
    // The mark-read timer of the view the layout shows (item list or newspaper) stops.
    void StopPendingMarkRead();
    // A splitter position from the settings, fitted to the splitter's size as it is now.
    static void RestoreSplitterPos(CSplitterWindow& splitter, int saved);
    // The saved placement when there is one to apply (its normal rectangle on the screen).
    bool PlacementToRestore(WINDOWPLACEMENT& placement) const;
    // The splitters fitted to the frame's size and given their saved positions.
    void RestorePanes();
    // The tray icon and the DDE conversation.
    CFrameShell& Shell() { return m_shell; }

    // Shut-down.
    bool SaveSettings() override;
    bool SaveColumns();
    bool SaveMemories() override;

    // Feed lists in and out (OPML, sets, column files), the directories and the picking
    // imports, the first-run offer.
    CFrameExchange& Exchange() { return m_exchange; }
    // Script columns and plug-in feeds from the dynamic menus.
    CFrameServices& Services() { return m_services; }
    // The main menu as the command bar shows it.
    HMENU FrameMenu() const { return m_cmdBar.GetMenu(); }

    CMultiPaneStatusBar& StatusBar() { return m_status; }
    // The new-items window and the watchdog.
    CFrameNewItems& NewItems() { return m_newItems; }
    CFeedTreeView& FeedsTreeView() { return m_feedsTree; }
    CItemListView& ItemListView() { return m_itemList; }
    CViewPane& FeedsItemView() { return m_feedsView; }
    CMemoriesTreeView& MemoriesTreeView() { return m_memoriesTree; }
    // The left pane's tabs: "All" shows the feeds tree, "Unread" the unread tree.
    CFrameLeftTabs& LeftPane() { return m_leftPane; }
    // Shows the entry's items in the list (none for null).
    void ShowEntryItems(CTreeEntry* entry);

    // The view tabs: "Feeds" and the browser tabs, find in page, text size.
    CFrameBrowserTabs& BrowserTabs() { return m_browser; }
    // Menus (MainFrameMenus.cpp): a menu resource shown at `at` after its run-time entries
    // went in (scripts, memories folders, styles, found feeds) and it was translated.
    void ShowCommandMenu(int menuId, POINT at, UINT flags);
    void FillCommandMenu(int menuId, HMENU popup);
    // The tool tip of a command: its text after the line break ("" when it has none).
    static std::string CommandToolTip(int command);
    // "To Memories" and new memories columns from the item or the page's selection.
    CFrameMemories& Memories() { return m_toMemories; }
    // The menu shown at the moment (0 for none), for tests and the idle pass.
    int ShownMenu() const { return m_shownMenu; }

    // Frame support (MainFrameKeys, Find, MemoriesNew, Help .cpp).
    // The layouts, the split and the view toggles.
    CFramePanes& Panes() { return m_panes; }
    CPreviewView& PreviewPane() { return m_preview; }
    CNewspaperView& NewspaperPane() { return m_newspaper; }
    void ToggleToolbar();
    void ToggleStatusBar();
    // The view filters and Find Items; the preview's styles.
    CFrameSearches& Searches() { return m_searches; }
    CFrameStyles& Styles() { return m_styles; }
    // The entry's page (a web column's address, an RSS column's channel link, a script
    // column's base address) opened like a clicked link.
    void OpenEntryPage(CTreeEntry* entry) override;
    // The address box, and where pages and addresses open (a test may take them instead).
    CFrameAddressBox& AddressBox() { return m_addressBox; }
    // Settings and help.
    CFrameHelp& Help() { return m_help; }

    bool PreTranslateMessage(MSG* msg) override;
    bool OnIdle() override;
    // The bars and the view, then the status bar's panes for its new width.
    void UpdateLayout() override;

    BEGIN_MSG_MAP(CMainFrame)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_ACTIVATE, OnActivateFrame)
    CHAIN_MSG_MAP_MEMBER(m_shell) // before the frame's timers: the tray animation's
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(UWM_UPDATEENDED, OnUpdateEnded)
    MESSAGE_HANDLER(UWM_QUESTIONCLOSED, OnQuestionClosed)
    MESSAGE_HANDLER(WM_ENDSESSION, OnEndSession)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(UWM_ENTRYCHANGED, OnEntryChanged)
    MESSAGE_HANDLER(UWM_ENTRYCHANGEDBYID, OnEntryChangedById)
    MESSAGE_HANDLER(UWM_ENTRIESCHANGED, OnEntriesChanged)
    MESSAGE_HANDLER(UWM_IMPORTFEEDS, OnImportFeeds)
    MESSAGE_HANDLER(UWM_VERSIONCHECKED, OnVersionChecked)
    MESSAGE_HANDLER(UWM_SHOWCONTEXTMENU, OnShowContextMenu)
    NOTIFY_CODE_HANDLER(TBN_DROPDOWN, OnToolBarDropDown)
    NOTIFY_CODE_HANDLER(ILN_RBUTTONDOWN, OnItemRightClick)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOA, OnToolTipText)
    CHAIN_MSG_MAP_MEMBER(m_browser)
    COMMAND_ID_HANDLER(ID_APP_EXIT, OnAppExit)
    // The body of the two menu-only split buttons drops their menus down, as the arrow does.
    COMMAND_ID_HANDLER(ID_DISCOVERED_FEEDS, OnDropDownButton)
    COMMAND_ID_HANDLER(ID_STYLE_MENU, OnDropDownButton)
    COMMAND_ID_HANDLER(ID_VIEW_TOOLBAR, OnViewToolBar)
    COMMAND_ID_HANDLER(ID_VIEW_STATUS_BAR, OnViewStatusBar)
    COMMAND_ID_HANDLER(ID_UPDATE_ALL, OnUpdateAll)
    COMMAND_ID_HANDLER(ID_ACCEL_UPDATE_ALL, OnUpdateAll)
    COMMAND_ID_HANDLER(ID_STOP_ALL, OnStopAll)
    COMMAND_ID_HANDLER(ID_ACCEL_STOP_ALL, OnStopAll)
    COMMAND_ID_HANDLER(ID_OFFLINE_MODE, OnOfflineMode)
    CHAIN_MSG_MAP_MEMBER(m_exchange)
    CHAIN_MSG_MAP_MEMBER(m_newFeeds)
    CHAIN_MSG_MAP_MEMBER(m_feedCommands)
    CHAIN_MSG_MAP_MEMBER(m_blog)
    CHAIN_MSG_MAP_MEMBER(m_leftPane)
    // Frame support: layouts, toggles, clipboard, find, filters, styles, address box,
    // settings and help.
    MESSAGE_HANDLER(WM_MENUSELECT, OnMenuSelect)
    CHAIN_MSG_MAP_MEMBER(m_panes)
    CHAIN_MSG_MAP_MEMBER(m_clipboard)
    CHAIN_MSG_MAP_MEMBER(m_searches)
    CHAIN_MSG_MAP_MEMBER(m_styles)
    CHAIN_MSG_MAP_MEMBER(m_addressBox)
    NOTIFY_CODE_HANDLER(NM_DBLCLK, OnTreeDoubleClick)
    CHAIN_MSG_MAP_MEMBER(m_help)
    CHAIN_MSG_MAP_MEMBER(m_itemCommands)
    // The ids filled in at run time come after the fixed ones ("To Memories" here, the found
    // feeds with the browser tabs, the scripts and plug-ins last).
    CHAIN_MSG_MAP_MEMBER(m_toMemories)
    CHAIN_MSG_MAP_MEMBER(m_services) // the dynamic ranges, after every fixed id
    CHAIN_MSG_MAP_MEMBER(m_look)
    CHAIN_MSG_MAP(CFrameWindowImpl)
    END_MSG_MAP()

private:
    // MainFrameHosts.cpp: what the collaborators ask of the window around them.
    void SubscribeFeed(const std::string& address) override;
    CBrowserHost& FeedsBrowser() override;
    CBrowserHost& NewspaperBrowser() override;
    void ShowViewTab(CBrowserTabView* tab) override;
    void ShowInfoText(const std::string& text) override;
    CTreeEntry* SelectedFeedsEntry() const override;
    CTreeEntry* SelectedEntry() const override { return m_selected; }
    void ShowSelectedEntry(CTreeEntry* entry) override;
    void ShowSelectedEntryAgain(CTreeEntry* entry) override;
    void ShowInPlaceOfSelected(CTreeEntry* entry) override;
    std::string TrayTooltipText() override;
    void PrepareTrayMenu(HMENU popup) override;
    HWND FrameWindow() const override;
    std::string SettingsFilePath() const override;
    void ShowSettingsChange() override;
    // The settings the trees are filled from, as one text.
    static std::string TreeSettings();
    void CheckBlogger(bool shown) override;
    // The shell's open command: a column file through the exchange.
    CTreeEntry* OpenColumnFile(const std::string& path) override;

    // MainFrameCreate.cpp
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    void CreateBars();
    void CreatePanes();
    void StartTimers();
    void LoadTree();

    // MainFrameScheduler.cpp
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnUpdateEnded(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnVersionChecked(UINT, WPARAM, LPARAM, bool&);
    // What the engine asks of the window.
    std::vector<CColumn*> CollectColumns() override;
    void OnColumnQueued(CColumn* column) override;
    void OnUpdateStarted(CColumn* column) override;
    void OnUpdateFinished(CColumn* column) override;
    void OnQueueEmpty() override;
    void RefreshCaptions(const std::vector<CColumn*>& columns) override;
    void ShowUpdateCounts(int running, int waiting) override;
    bool SaveTree() override;
    AutodiscoveryAnswer AskFeedAutodiscovery(CColumn* column, const std::string& address) override;
    void ReplaceWithRssColumn(CColumn* column, const std::string& address) override;
    bool IsQuestionOpen() const override;

    // MainFrameBroadcast.cpp
    LRESULT OnEntryChanged(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnEntryChangedById(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnEntriesChanged(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnImportFeeds(UINT, WPARAM, LPARAM, bool&);
    // The filters (aggregate columns) that show the items of any of the entries, each once.
    std::vector<CTreeEntry*> FiltersWatching(const std::vector<CTreeEntry*>& entries) const;
    // A hint that stands for a change the user made: the tree file it concerns is saved soon.
    void NoteChangeToSave(int code, const CTreeEntry* entry);
    // The memories' collaborator changed the memories without a broadcast.
    void MemoriesChanged() override;
    // A pointer argument that arrived by PostMessage is checked against the tree first.
    CTreeEntry* CheckedEntry(LPARAM value) const override;

    // MainFrameShutdown.cpp
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEndSession(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnQuestionClosed(UINT, WPARAM, LPARAM, bool&);
    // Settings, then (the engine stopped) the feed tree and the memories: the paths of the
    // files that could not be written.
    std::vector<std::string> SaveEverything();
    std::string DataFilePath(const char* name) const;
    static std::string SaveFailureText(const std::vector<std::string>& paths);

    // MainFrameHosts.cpp: the feed commands' answers, for the other collaborators.
    bool AskDelete(int textId) override;
    std::vector<CTreeEntry*> SelectedColumns() const override;
    // MainFrameShutdown.cpp
    LRESULT OnActivateFrame(UINT, WPARAM wParam, LPARAM, bool& handled);

    // MainFrameMenus.cpp
    LRESULT OnShowContextMenu(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnToolBarDropDown(int, NMHDR* header, bool& handled);
    LRESULT OnDropDownButton(WORD, WORD id, HWND, bool&);
    // The menu of a toolbar button under it; false for a button without one.
    bool DropToolbarMenu(int command);
    LRESULT OnItemRightClick(int, NMHDR* header, bool& handled);
    LRESULT OnToolTipText(int, NMHDR* header, bool& handled);

    // MainFrameMenus.cpp: the status bar's help line for the menu entry under the mouse.
    LRESULT OnMenuSelect(UINT, WPARAM wParam, LPARAM lParam, bool&);

    // MainFrameKeys.cpp
    FramePane FocusedPane();
    bool TranslateFrameAccelerators(MSG* msg);
    // A key of the frame's table typed in the blog editor: its own command, or nothing.
    bool RunEditorKey(const MSG& msg);
    KeyTarget KeyTargetOf(HWND window);
    // True when `focus` is in a field of the preview, the newspaper or the current browser tab.
    bool IsInPageField(HWND focus);
    bool RunKeyAction(FrameKeyAction action);
    LRESULT OnTreeDoubleClick(int, NMHDR* header, bool& handled);

    void AddStyleButtons();

    // MainFrame.cpp
    LRESULT OnInitMenuPopup(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAppExit(WORD, WORD, HWND, bool&);
    LRESULT OnViewToolBar(WORD, WORD, HWND, bool&);
    LRESULT OnViewStatusBar(WORD, WORD, HWND, bool&);
    LRESULT OnUpdateAll(WORD, WORD, HWND, bool&);
    LRESULT OnStopAll(WORD, WORD, HWND, bool&);
    LRESULT OnOfflineMode(WORD, WORD, HWND, bool&);

    std::string m_dataFolder;
    std::unique_ptr<CFrameDocumentUi> m_documentUi;
    std::unique_ptr<CColumnTree> m_tree;
    // Writes the periodic saves of "columns.dat" from the bytes the tick takes in memory.
    CSaveWorker m_treeSaver;
    std::unique_ptr<CColumnGroup> m_memories;
    CFlatCommandBar m_cmdBar;
    CFrameShell m_shell{*this, m_cmdBar};
    HWND m_toolbar = nullptr;
    HWND m_menuImages = nullptr;       // hidden toolbar 130: the images of the menus' commands
    CImageListHandle m_disabledImages; // toolbar 128's disabled images (the toolbar borrows it)
    int m_shownMenu = 0;
    std::string m_toolTipText;
    CFlatFrameLook m_look; // the rebar, toolbar and popup menus in the flat look
    CMultiPaneStatusBar m_status;
    // Client area: the feeds tree (over the memories tree) beside the item list over the
    // preview, or beside the newspaper view.
    CFlatSplitterWindow m_mainSplitter{SplitOrientation::LeftRight};
    CFlatSplitterWindow m_leftSplitter{SplitOrientation::TopBottom};
    CFlatSplitterWindow m_rightSplitter{SplitOrientation::TopBottom};
    CFeedTreeView m_feedsTree;
    // The left pane's tabs over the feeds tree and the unread tree (which it owns).
    CFrameLeftTabs m_leftPane{*this, m_feedsTree};
    CMemoriesTreeView m_memoriesTree;
    CItemListView m_itemList;
    CPreviewView m_preview;
    CNewspaperView m_newspaper;
    // The right side: "Feeds" (the panes above) and the browser tabs.
    CFrameBrowserTabs m_browser{*this};
    // The shown layout, the split and the view toggles, applied to the panes above.
    CFramePanes m_panes{*this,
                        {m_mainSplitter, m_leftSplitter, m_rightSplitter, m_browser, m_newspaper,
                         m_itemList, m_feedsTree},
                        *this};
    CFrameAddressBox m_addressBox{m_browser};
    CFrameClipboard m_clipboard{m_addressBox, m_browser};
    CFrameItemCommands m_itemCommands{*this, m_panes.Layout(), m_itemList, m_addressBox};
    CFrameHelp m_help{*this, m_addressBox};
    CFrameMemories m_toMemories{*this, {*m_memories, m_memoriesTree, m_browser, m_itemCommands}};
    CFrameSearches m_searches{*this, {GetRoot(), m_toMemories, m_panes, m_itemList, m_browser}};
    CFrameStyles m_styles{m_preview, *this};
    CFrameServices m_services{*this, *m_tree};
    CFrameNewFeeds m_newFeeds{*this, *m_tree};
    CFrameFeedCommands m_feedCommands{
        *this, {*m_tree, m_engine, m_feedsTree, m_leftPane, m_itemList, m_panes.Layout()}};

    UINT_PTR m_tickTimer = 0;
    UINT_PTR m_scheduleTimer = 0;
    UINT_PTR m_connectionTimer = 0;
    UINT_PTR m_versionTimer = 0;

    CVersionCheckWorker m_versionWorker;
    // The new-items window and the watchdog (stopped in StopEngine, before the engine).
    CFrameNewItems m_newItems{*this, m_engine};
    bool m_engineStopped = false;
    CTreeEntry* m_selected = nullptr;
    bool m_entriesReleased = false; // a view lost an entry since ShowAfterRelease
    // The settings the trees were filled under (their order), so that Settings -> OK fills
    // them again only when it changed one of them.
    std::string m_treeSettingsShown;
    // The item views of the feeds and the memories trees; one of them is current.
    CViewPane m_feedsView;
    CMemoriesViewPane m_memoriesView;
    // The placement saved at the last close, applied once the window is shown.
    WINDOWPLACEMENT m_placement = {};
    bool m_hasPlacement = false;
    // The blog editor, "Blogger" and the editor's shortcuts.
    CFrameBlog m_blog{*this, m_browser, m_itemCommands};
    // Feed lists in and out, and the picking imports.
    CFrameExchange m_exchange{*this, *m_tree};
    // Last: it is destroyed first, cancelling every update while the tree is still there.
    CUpdateEngine m_engine{*this};
};
