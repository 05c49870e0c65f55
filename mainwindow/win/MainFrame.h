#pragma once
// The program's one top-level window: it builds the bars and panes, owns the update engine
// (CUpdateEngine: queue, scheduler, due check, periodic save) and forwards its timers to it,
// passes every model change to the views through one broadcast routine, and tears everything
// down in a fixed order when it closes.
//
// The concerns live in separate files: MainFrameCreate.cpp (building the window),
// MainFrameScheduler.cpp (timers, and what the engine asks of the window),
// MainFrameBroadcast.cpp (hints and the private messages that carry them),
// MainFrameShutdown.cpp (close, end of session, tray minimising), MainFrameExchange.cpp (feed
// lists, sets and column files in and out), MainFrameShell.cpp (DDE open, tray icon),
// MainFrameBrowserTabs.cpp (the view tabs: "Feeds" and the browser tabs, find in page, text
// size), MainFrameMenus.cpp (context and drop-down menus, tool tips, run-time ids, idle pass),
// MainFrameItemCommands.cpp (the item list's and the selected feed's item commands),
// MainFrameLayout.cpp (layouts, split, view toggles, menu help), MainFrameKeys.cpp (keys before
// dispatch), MainFrameClipboard.cpp, MainFrameFind.cpp (view filters, Find Items, styles),
// MainFrameAddressBox.cpp, MainFrameHelp.cpp (settings, help), MainFrame.cpp (construction,
// commands), MainFrameImport.cpp (picking imports, feed directories, first run),
// MainFrameServices.cpp (script columns and plug-in feeds from the dynamic menus).
#include "columns/EntryHolder.h"
#include "columns/PluginHost.h"
#include "controls/win/FlatCommandBar.h"
#include "controls/win/FlatFrameLook.h"
#include "controls/win/FlatSplitterWindow.h"
#include "controls/win/TabbedWindowKinds.h"
#include "framework/win/CommandBar.h"
#include "framework/win/FindDialog.h"
#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MessageLoop.h"
#include "framework/win/MultiPaneStatusBar.h"
#include "framework/win/SplitterWindow.h"
#include "framework/win/UpdateUI.h"
#include "mainwindow/CommandRanges.h"
#include "mainwindow/FilterViewPane.h"
#include "mainwindow/FrameKeys.h"
#include "mainwindow/FrameLayout.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/ViewFilters.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/UpdateEngineHost.h"
#include "mainwindow/MemoriesViewPane.h"
#include "mainwindow/ViewPane.h"
#include "controls/win/TabbedWindowKinds.h"
#include "mainwindow/win/BrowserTabView.h"
#include "blog/win/BlogEditorFrame.h"
#include "dialogs/win/FeedSearchRunner.h"
#include "mainwindow/win/BlogBrowserPane.h"
#include "mainwindow/win/FeedTreeView.h"
#include "mainwindow/win/FilterTreeView.h"
#include "mainwindow/win/ItemListView.h"
#include "mainwindow/win/MemoriesTreeView.h"
#include "mainwindow/win/NotifyPopup.h"
#include "mainwindow/win/NewspaperView.h"
#include "mainwindow/win/PreviewView.h"
#include "mainwindow/win/DdeServer.h"
#include "mainwindow/win/TrayIcon.h"
#include "mainwindow/win/ServicesMenu.h"
#include "mainwindow/win/VersionCheckWorker.h"
#include "resources/MainFrameIds.h"

#include <commctrl.h>
#include <dde.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CColumn;
class CFeedItem;
class CColumnGroup;
class CAggregateColumn;
class CColumnTree;
class CFeedItem;
class CMemoryFolder;
class CImportList;
class CRssColumn;
class CFrameDocumentUi;
class CTreeEntry;

// Window class of the frame, for the single-instance checks and the test drivers.
constexpr char kMainFrameClassName[] = "GlimmerpostMainFrame";

class CMainFrame : public CFrameWindowImpl,
                   public CUpdateUI,
                   public CMessageFilter,
                   public CIdleHandler,
                   private CEntryHolder,
                   private CUpdateEngineHost {
    DECLARE_WND_CLASS(kMainFrameClassName)
public:
    // Timer ids.
    enum : UINT_PTR {
        IDT_SECONDTICK = 100,
        IDT_SCHEDULE = 101,
        IDT_IDLE5S = 102,
        IDT_TRAYANIMATION = 103,
        IDT_CONNECTION = 105,
        IDT_VERSIONCHECK = 106,
    };

    CMainFrame();
    ~CMainFrame() override;

    // Where settings.xml and the tree files are read and written: the user data folder, or a
    // folder of a test's own (set before the window is created).
    void SetDataFolder(const std::string& folder) { m_dataFolder = folder; }
    const std::string& GetDataFolderPath() const { return m_dataFolder; }

    // Before the window exists: settings.xml and what the frame takes from it.
    void LoadStartupSettings();
    // After the window is shown: saved splitter positions, focus.
    void RestoreLayout();

    // The feed-tree document and its root. The frame owns the document until the feeds tree
    // view takes it over; the memories tree likewise until the memories view does.
    CColumnTree& GetTree() { return *m_tree; }
    CColumnGroup& GetRoot();
    CColumnGroup& GetMemoriesRoot() { return *m_memories; }
    // The entry with this id in the feed tree, or null.
    CTreeEntry* FindEntryById(int id) const;
    // True when the pointer names an entry of the feed tree (compared, never dereferenced).
    bool IsEntryInTree(const CTreeEntry* entry) const;

    // Engine: the frame owns it and forwards its timers.
    CUpdateEngine& Engine() { return m_engine; }
    const CUpdateEngine& Engine() const { return m_engine; }
    bool EnqueueColumn(CColumn* column) { return m_engine.EnqueueColumn(column); }
    // "Update All Feeds": tells the user when no connection is seen.
    void UpdateAllFeeds();
    void StartTrayAnimation();
    void StopTrayAnimation();
    void StopEngine();
    void StartVersionCheck();
    // The version check's address (the maker's server unless a test says otherwise).
    void SetVersionAddress(const std::string& address) { m_versionWorker.SetAddress(address); }

    // Feed management (MainFrameFeedCommands.cpp): each runs its dialog on the selected entry
    // or the feeds tree's selection, changes the tree and broadcasts the change.
    void NewGroup();
    void NewRssFeed();
    void NewWebFeed();
    void NewLiveJournalFeed();
    void NewYahooGroupFeed();
    // 50080 to 50082: a search-engine subscription for words asked for.
    void NewSearchFeed(int command);
    // A filter from its sheet; a filter's items collected again from every column.
    void NewFilter();
    void NewMemoriesGroup();
    void NewMemoriesChannel();
    // The memories tree's selected group or channel: retitled, or deleted after the question.
    void EditMemoriesEntry();
    void DeleteMemoriesEntry();
    void Refilter();
    void SetUpdateInterval();
    void SetArchiving();
    void EditSelected();
    // Asks, then deletes the entry unless it (or a column below it) is updating.
    void DeleteEntry(CTreeEntry* entry);
    void DeleteSelected();
    // Stops the updates of the entry's columns (queued or begun while a question was open).
    void StopUpdatesBelow(CTreeEntry* entry);
    void UpdateSelected();
    void StopSelected();
    // A new RSS-type column: a fresh id, appended where new entries go, queued.
    void AddFeedToTree(CTreeEntry* column);
    // The selected entry when it is a group, otherwise the root.
    CColumnGroup& InsertionParent();

    // Change hints.
    void BroadcastHint(int code, CTreeEntry* entry);
    // The frame's own hold on entries (the selection, the new-items window's lines); the
    // views it shows are holders of their own.
    void ReleaseEntry(CTreeEntry* entry) override;
    // After entries were freed: the item list or the newspaper shows the current view again.
    void ShowAfterRelease();
    void DispatchHint(CTreeEntry* entry, int code);
    // The tray icon's text: the update counts and the unread count of the whole tree.
    const std::string& GetTrayTooltip() const { return m_trayTooltip; }
    const CTrayIcon& TrayIcon() const { return m_trayIcon; }
    // The icon goes in at the end of WM_CREATE and out when the engine stops.
    void AddTrayIcon();
    void RemoveTrayIcon();
    void RefreshTrayTooltip();

    // Shut-down.
    bool SaveSettings();
    bool SaveColumns();
    bool SaveMemories();
    void RestoreFromTray();

    // Feed-list exchange (MainFrameExchange.cpp), each on a chosen path. A feed list's
    // candidates (those picked in "Import RSS Feeds" when `pick`) become RSS columns
    // (duplicates refused one by one): the number added, kFeedListUnreadable when the file
    // is no list the readers take.
    static constexpr int kFeedListUnreadable = -2;
    // "This file could not be read as a list of feeds" with the path.
    void ReportUnreadableList(const std::string& path);
    int ImportFeedListFile(const std::string& path, bool pick = false);
    // The list downloaded into "Feeds" beside the program (named from the address), with the
    // progress dialog, and imported as above; -1 when the download failed, 0 on Cancel.
    int ImportFeedListFromAddress(const std::string& address, bool pick = false);
    // The OPML list merged whole as the group "Imported Feeds" with its folders; `taken`
    // gets the number of feeds it held.
    bool LoadFeedsFromOpmlFile(const std::string& path, std::size_t* taken = nullptr,
                               std::size_t* known = nullptr);
    // The whole tree, or (group given) the group's RSS columns as a flat list.
    bool ExportOpmlFile(const std::string& path, CColumnGroup* group) const;
    bool ExportSetFile(const std::string& path, CColumnGroup* group) const;
    bool ImportSetFile(const std::string& path);
    // A column file added to the tree and queued; null when nothing was added.
    CTreeEntry* OpenColumnFile(const std::string& path);
    bool SaveColumnFileTo(const CTreeEntry& entry, const std::string& path) const;
    // The chosen catalogue sets of the "base" folder beside the program, then a feed list.
    void FirstRunImportFiles(const std::vector<std::string>& catalogues,
                             const std::string& feedList);

    // MainFrameServices.cpp: a script column from the i-th script of the "Services" menus, a
    // plug-in feed of the i-th plug-in from its sheet; both go where new entries go.
    void NewScriptColumn(int index);
    // The newspaper's script form: a script column whose fields all have values is updated,
    // one with an empty field shows its site's page.
    void RunScriptColumn(CTreeEntry* entry);
    void NewPluginFeed(int index);
    const CScriptList& Scripts() const { return m_scripts; }
    // The main menu as the command bar shows it.
    HMENU FrameMenu() const { return m_cmdBar.GetMenu(); }
    // Lists the scripts (once) and fills the menu's "Services" popup with them.
    void FillServicesMenu(HMENU menu);

    // MainFrameImport.cpp: the candidates (those picked in "Import RSS Feeds" when `pick`)
    // added as RSS columns, the number added; a feed directory (0 the first service, 1 the
    // second) downloaded with the progress dialog and picked from (-1 when the download
    // failed); the first-run offer of the catalogue sets and a feed list to an empty tree.
    static constexpr int kDirectoryCount = 2;
    int AddImportedFeeds(const CImportList& list, bool pick);
    int AddFeedCandidates(std::vector<const CFeedDirectoryEntry*> candidates, bool pick);
    // After a picked import: how many feeds were added and how many were refused.
    void ReportFeedsAdded(int added, int refused);
    // The directory search's address (tests point it at their own server).
    void SetFeedSearchEndpoint(const std::string& url) { m_feedSearchEndpoint = url; }
    int ImportDirectory(int which);
    void SetDirectoryAddress(int which, const std::string& address);
    void FirstRunImport();

    CMultiPaneStatusBar& StatusBar() { return m_status; }
    // The new-items window (null before the window is created).
    CNotifyPopup* NotifyPopup() { return m_notify.get(); }
    CFeedTreeView& FeedsTreeView() { return m_feedsTree; }
    CItemListView& ItemListView() { return m_itemList; }
    CViewPane& FeedsItemView() { return m_feedsView; }
    CMemoriesTreeView& MemoriesTreeView() { return m_memoriesTree; }
    // The left pane's tabs (MainFrameLeftTabs.cpp): "All" shows the feeds tree, "Unread" the
    // unread tree, refilled each time it is chosen.
    enum LeftTab { LEFT_TAB_ALL = 0, LEFT_TAB_UNREAD = 1 };
    CFilterTreeView& UnreadTreeView() { return m_unreadTree; }
    CFilterTabbedWindow& LeftTabs() { return m_leftTabs; }
    bool IsUnreadTabCurrent() const { return m_unreadTabCurrent; }
    void SelectLeftTab(int tab);
    // The next (previous) column with unread items in the tree the left pane shows.
    void SelectUnreadColumnInShownTree(bool forward);
    // Shows the entry's items in the list (none for null).
    void ShowEntryItems(CTreeEntry* entry);

    // View tabs and browser tabs (MainFrameBrowserTabs.cpp). View tab 0 is "Feeds" (the item
    // list over the preview, or the newspaper); browser tabs follow it.
    // An address clicked in a page or asked for by a command: the newspaper's own page in
    // place, a web address in the system's browser when the settings choose it, anything else
    // in a new browser tab (returned).
    CBrowserTabView* OpenInBrowserTab(const std::string& address, bool feedQuestionAsked = false);
    CViewTabbedWindow& ViewTabs() { return m_viewTabs; }
    int GetBrowserTabCount() const { return static_cast<int>(m_browserTabs.size()); }
    // Browser tab `index` counted from 0 (view tab index + 1), or null.
    CBrowserTabView* GetBrowserTab(int index) const;
    // The current browser tab; null while "Feeds" is current.
    CBrowserTabView* CurrentBrowserTab() const;
    int GetCurrentViewTab() const;
    void SelectViewTab(int index);
    // Ctrl+Tab: the next view tab, after the last one "Feeds".
    void SelectNextViewTab();
    void CloseBrowserTab(CBrowserTabView* tab);
    void CloseAllBrowserTabs();
    // The view of the "Feeds" tab for the layout: the item list and preview, or the newspaper.
    void SetFeedsTabView(HWND view);
    // The browser the user sees: the current browser tab, else the preview (three-panel
    // layout) or the newspaper.
    CBrowserHost& ShownBrowser();
    // After the accelerators: Ctrl+Tab in the panes selects the next view tab; keys and mouse
    // messages in the newspaper or the current browser tab go to that browser's own keys.
    bool PreTranslateBrowserKeys(MSG* msg);
    // The "discovered" drop-down (menu 398): while a browser tab is current its found feeds
    // (at most 25) replace the "No Items Discovered" entry; choosing one subscribes it.
    void FillFoundFeedsMenu(HMENU menu);
    // Find in page on the shown browser; F3 repeats the last text there.
    void FindInPage(const std::string& text, long flags);
    void FindNextInPage();
    // Menus (MainFrameMenus.cpp): a menu resource shown at `at` after its run-time entries
    // went in (scripts, memories folders, styles, found feeds) and it was translated.
    void ShowCommandMenu(int menuId, POINT at, UINT flags);
    void FillCommandMenu(int menuId, HMENU popup);
    // The tool tip of a command: its text after the line break ("" when it has none).
    static std::string CommandToolTip(int command);
    // "To Memories": the memories folders in tree order, as the item and page-selection menus
    // list them (from 40400 and 40600, at most 200 each).
    std::vector<CMemoryFolder*> MemoriesFolders() const;
    static constexpr int kMaxMemoriesMenuEntries = 200;
    int FillMemoriesMenu(HMENU menu, UINT firstId) const;
    // A copy of `item` (of column `owner`) stored into the n-th folder; false when there is no
    // such folder. The selected item (40400 + n) and an item made from the shown page's
    // selection (40600 + n) go there so.
    bool CopyItemToMemories(const CFeedItem& item, const CTreeEntry* owner, int folderIndex);
    void CopySelectionToMemories(int folderIndex);
    // The menu shown at the moment (0 for none), for tests and the idle pass.
    int ShownMenu() const { return m_shownMenu; }

    // Frame support (MainFrameLayout, Keys, Clipboard, Find, Items, AddressBox, Help .cpp).
    // Layouts: CFrameLayout::NEWSPAPER or THREE_PANEL; the split of the item list and the
    // preview; the view toggles.
    CFrameLayout& Layout() { return m_layout; }
    CPreviewView& PreviewPane() { return m_preview; }
    CNewspaperView& NewspaperPane() { return m_newspaper; }
    void SetLayout(int mode);
    void SetSplit(bool vertical);
    void ToggleTreeWhileBrowsing();
    void ToggleMemoriesPane();
    void ToggleDescriptions();
    void ToggleMaximizePreview();
    void ToggleToolbar();
    void ToggleStatusBar();
    // Copy and Paste to the pane with the focus: the address box, else the shown page.
    void RouteCopy();
    void RoutePaste();
    // The text as CF_TEXT, after the locale entry on a Cyrillic system.
    bool CopyTextToClipboard(const std::string& text);
    // 0 to 8: a view filter over every column shown in the item list; other indexes: nothing.
    void ApplyViewFilter(int index);
    void FindItems();
    CFilterViewPane& FilterView() { return m_filterView; }
    const std::string& GetItemListTitle() const { return m_itemListTitle; }
    // -1: "default"; else the index among the "Style\\*.xsl" files (at most kMaxStyleEntries).
    void SelectStyle(int index);
    static std::vector<std::string> ListStyles();
    // The entry's page (a web column's address, an RSS column's channel link, a script
    // column's base address) opened like a clicked link.
    void OpenEntryPage(CTreeEntry* entry);
    // An address typed into the address box (blanks around it dropped): the browser tab that
    // shows exactly it, else opened.
    void GoToAddress(const std::string& address);
    // Where pages and addresses open (OpenInBrowserTab); a test may take them instead.
    void OpenAddress(const std::string& address);
    void SetOpenAddressHook(std::function<void(const std::string&)> hook) {
        m_openAddressHook = std::move(hook);
    }
    const std::string& LastOpenedAddress() const { return m_lastOpenedAddress; }
    HWND AddressBox() const { return m_addressBox; }
    HWND AddressBoxEdit() const;
    std::string GetAddressText() const;
    void SetAddressText(const std::string& text);
    void EditProgramSettings();
    // "Glimmerpost.lnk" made in (launch on start-up) or removed from the folder.
    void ApplyStartupShortcut(const std::string& startupFolder);

    bool PreTranslateMessage(MSG* msg) override;
    bool OnIdle() override;
    // The bars and the view, then the status bar's panes for its new width.
    void UpdateLayout() override;

    BEGIN_MSG_MAP(CMainFrame)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_ACTIVATE, OnActivateFrame)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(UWM_UPDATEENDED, OnUpdateEnded)
    MESSAGE_HANDLER(WM_ENDSESSION, OnEndSession)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(UWM_ENTRYCHANGED, OnEntryChanged)
    MESSAGE_HANDLER(UWM_ENTRYCHANGED2, OnEntryChanged2)
    MESSAGE_HANDLER(UWM_ENTRYCHANGEDBYID, OnEntryChangedById)
    MESSAGE_HANDLER(UWM_QUEUEUPDATE, OnQueueUpdate)
    MESSAGE_HANDLER(UWM_IMPORTFEEDS, OnImportFeeds)
    MESSAGE_HANDLER(UWM_VERSIONCHECKED, OnVersionChecked)
    MESSAGE_HANDLER(UWM_SHOWCONTEXTMENU, OnShowContextMenu)
    NOTIFY_CODE_HANDLER(TBN_DROPDOWN, OnToolBarDropDown)
    NOTIFY_CODE_HANDLER(ILN_RBUTTONDOWN, OnItemRightClick)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOA, OnToolTipText)
    MESSAGE_HANDLER(WM_DDE_INITIATE, OnDdeInitiate)
    MESSAGE_HANDLER(WM_DDE_EXECUTE, OnDdeExecute)
    MESSAGE_HANDLER(WM_DDE_TERMINATE, OnDdeTerminate)
    // The tray's callback and "TaskbarCreated" are registered at run time.
    if (RouteShellMessage(uMsg, wParam, lParam, lResult))
        return true;
    // MainFrameBrowserTabs.cpp (Back, Forward, Stop and Refresh fall through outside a tab)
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
    COMMAND_ID_HANDLER(ID_APP_EXIT, OnAppExit)
    COMMAND_ID_HANDLER(ID_VIEW_TOOLBAR, OnViewToolBar)
    COMMAND_ID_HANDLER(ID_VIEW_STATUS_BAR, OnViewStatusBar)
    COMMAND_ID_HANDLER(ID_UPDATE_ALL, OnUpdateAll)
    COMMAND_ID_HANDLER(ID_ACCEL_UPDATE_ALL, OnUpdateAll)
    COMMAND_ID_HANDLER(ID_STOP_ALL, OnStopAll)
    COMMAND_ID_HANDLER(ID_ACCEL_STOP_ALL, OnStopAll)
    COMMAND_ID_HANDLER(ID_OFFLINE_MODE, OnOfflineMode)
    COMMAND_ID_HANDLER(ID_TRAY_RESTORE, OnTrayRestore)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_FILE, OnOpmlLoadFile)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_URL, OnOpmlLoadUrl)
    COMMAND_ID_HANDLER(ID_OPML_LOAD_INTO_TREE, OnOpmlLoadIntoTree)
    COMMAND_ID_HANDLER(ID_OPML_SAVE, OnOpmlSave)
    COMMAND_ID_HANDLER(ID_EXPORT_GROUP_OPML, OnExportGroupOpml)
    COMMAND_ID_HANDLER(ID_EXPORT_FEEDS, OnExportSet)
    COMMAND_ID_HANDLER(ID_EXPORT_GROUP, OnExportGroupSet)
    COMMAND_ID_HANDLER(ID_IMPORT_FEEDS, OnImportSet)
    COMMAND_ID_HANDLER(ID_OPEN_COLUMN_FILE, OnOpenColumnFile)
    COMMAND_ID_HANDLER(ID_FILE_OPEN, OnOpenColumnFile)
    COMMAND_ID_HANDLER(ID_SAVE_FEED, OnSaveColumnFile)
    COMMAND_ID_HANDLER(ID_SAVE_RSS_FEED, OnSaveColumnFile)
    // MainFrameFeedCommands.cpp
    MESSAGE_HANDLER(UWM_DELETESELECTED, OnDeleteSelectedMessage)
    MESSAGE_HANDLER(UWM_SELECTENTRY, OnSelectEntry)
    COMMAND_ID_HANDLER(ID_NEW_GROUP, OnNewGroup)
    COMMAND_ID_HANDLER(ID_NEW_RSS_FEED, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_FILE_NEW, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_ACCEL_NEW_FEED, OnNewRssFeed)
    COMMAND_ID_HANDLER(ID_NEW_WEB_FEED, OnNewWebFeed)
    COMMAND_ID_HANDLER(ID_NEW_LJ_USER_FEED, OnNewLiveJournalFeed)
    COMMAND_ID_HANDLER(ID_NEW_YAHOO_GROUP_FEED, OnNewYahooGroupFeed)
    COMMAND_RANGE_HANDLER(ID_SUBSCRIBE_FEEDSTER, ID_SUBSCRIBE_BLOGDIGGER, OnNewSearchFeed)
    COMMAND_ID_HANDLER(ID_NEW_FEEDS_FILTER, OnNewFilter)
    COMMAND_ID_HANDLER(ID_NEW_MEMORIES_GROUP, OnNewMemoriesGroup)
    COMMAND_ID_HANDLER(ID_NEW_MEMORIES_CHANNEL, OnNewMemoriesChannel)
    COMMAND_ID_HANDLER(ID_MEMORIES_GROUP_PROPERTIES, OnEditMemoriesEntry)
    COMMAND_ID_HANDLER(ID_MEMORIES_CHANNEL_PROPERTIES, OnEditMemoriesEntry)
    COMMAND_ID_HANDLER(ID_DELETE_MEMORIES_GROUP, OnDeleteMemoriesEntry)
    COMMAND_ID_HANDLER(ID_DELETE_MEMORIES_CHANNEL, OnDeleteMemoriesEntry)
    MESSAGE_HANDLER(UWM_DELETEMEMORYENTRY, OnDeleteMemoriesEntryMessage)
    COMMAND_ID_HANDLER(ID_REFILTER, OnRefilter)
    COMMAND_ID_HANDLER(ID_SET_UPDATE_INTERVAL, OnSetUpdateInterval)
    COMMAND_ID_HANDLER(ID_SET_ARCHIVING, OnSetArchiving)
    COMMAND_ID_HANDLER(ID_GROUP_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_WEB_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_RSS_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_FILTER_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_PLUGIN_FEED_PROPERTIES, OnEditSelected)
    COMMAND_ID_HANDLER(ID_DELETE_GROUP, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_WEB_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_RSS_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_SCRIPT_COLUMN, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_FILTER, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_PLUGIN_FEED, OnDeleteEntry)
    COMMAND_ID_HANDLER(ID_DELETE_SELECTED, OnDeleteSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_DELETE_SELECTED, OnDeleteSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_GROUP, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_SELECTED_FEEDS, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_RSS_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_WEB_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_PLUGIN_FEED, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_UPDATE, OnUpdateSelected)
    COMMAND_ID_HANDLER(ID_UPDATE_OR_REFRESH, OnUpdateSelected) // "Feeds" current: OnTabRefresh
    COMMAND_ID_HANDLER(ID_STOP_UPDATE_SELECTED, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_UPDATE_FEED, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_UPDATE, OnStopSelected)
    COMMAND_ID_HANDLER(ID_ACCEL_STOP_UPDATE, OnStopSelected)
    COMMAND_ID_HANDLER(ID_STOP_OR_STOP_LOADING, OnStopSelected) // "Feeds" current: OnTabStop
    COMMAND_ID_HANDLER(ID_GO_BACK, OnPreviousUnread)
    COMMAND_ID_HANDLER(ID_GO_FORWARD, OnNextUnread)
    // MainFrameBlog.cpp
    MESSAGE_HANDLER(UWM_BLOGTEXT, OnBlogText)
    COMMAND_ID_HANDLER(ID_TOOLS_BLOGGER, OnToolsBlogger)
    COMMAND_ID_HANDLER(ID_BLOG_SELECTION, OnBlogSelection)
    COMMAND_ID_HANDLER(ID_ACCEL_BLOG_SELECTION, OnBlogSelection)
    COMMAND_ID_HANDLER(ID_BLOG_ITEM, OnBlogItem)
    COMMAND_RANGE_HANDLER(ID_ACCEL_SELECT_ALL, ID_ACCEL_CUT_SHIFT_DELETE, OnBlogShortcut)
    // MainFrameLeftTabs.cpp
    NOTIFY_CODE_HANDLER(kTabNotifySelChange, OnLeftTabChanged)
    // Frame support: layouts, toggles, clipboard, find, filters, styles, address box,
    // settings and help.
    MESSAGE_HANDLER(WM_MENUSELECT, OnMenuSelect)
    COMMAND_ID_HANDLER(ID_VIEW_NEWSPAPER, OnLayoutNewspaper)
    COMMAND_ID_HANDLER(ID_ACCEL_NEWSPAPER, OnLayoutNewspaper)
    COMMAND_ID_HANDLER(ID_VIEW_THREE_PANEL, OnLayoutThreePanel)
    COMMAND_ID_HANDLER(ID_ACCEL_THREE_PANEL, OnLayoutThreePanel)
    COMMAND_ID_HANDLER(ID_TOOLBAR_NEWSPAPER, OnLayoutSwitch)
    COMMAND_ID_HANDLER(ID_VIEW_SPLIT_HORIZONTAL, OnSplitHorizontal)
    COMMAND_ID_HANDLER(ID_VIEW_SPLIT_VERTICAL, OnSplitVertical)
    COMMAND_ID_HANDLER(ID_HIDE_TREE_WHILE_BROWSING, OnToggleTreeWhileBrowsing)
    COMMAND_ID_HANDLER(ID_VIEW_MEMORIES, OnToggleMemories)
    COMMAND_ID_HANDLER(ID_ACCEL_MEMORIES, OnToggleMemories)
    COMMAND_ID_HANDLER(ID_VIEW_DESCRIPTIONS, OnToggleDescriptions)
    COMMAND_ID_HANDLER(ID_ACCEL_DESCRIPTIONS, OnToggleDescriptions)
    COMMAND_ID_HANDLER(ID_MAXIMIZE_PREVIEW, OnToggleMaximizePreview)
    COMMAND_ID_HANDLER(ID_ACCEL_MAXIMIZE_PREVIEW, OnToggleMaximizePreview)
    COMMAND_ID_HANDLER(ID_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_EDIT_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_ACCEL_COPY, OnCopy)
    COMMAND_ID_HANDLER(ID_ACCEL_COPY_INSERT, OnCopy)
    COMMAND_ID_HANDLER(ID_EDIT_PASTE, OnPaste)
    COMMAND_ID_HANDLER(ID_ACCEL_PASTE, OnPaste)
    COMMAND_ID_HANDLER(ID_COPY_SELECTION, OnCopySelection)
    COMMAND_ID_HANDLER(ID_COPY_ITEM, OnCopyItem)
    COMMAND_ID_HANDLER(ID_FIND_ITEMS, OnFindItems)
    COMMAND_ID_HANDLER(ID_ACCEL_FIND_ITEMS, OnFindItems)
    COMMAND_RANGE_HANDLER(ID_FILTER_ALL_15_MINUTES, ID_FILTER_LATEST_100_UNREAD, OnViewFilter)
    COMMAND_ID_HANDLER(ID_FILTER_FLAGGED, OnViewFilter)
    COMMAND_RANGE_HANDLER(ID_ACCEL_FILTER_0, ID_ACCEL_FILTER_7, OnViewFilter)
    COMMAND_ID_HANDLER(ID_ACCEL_FILTER_8, OnViewFilter)
    COMMAND_ID_HANDLER(ID_STYLE_DEFAULT, OnStyleDefault)
    NOTIFY_CODE_HANDLER(CBEN_ENDEDITA, OnAddressEndEdit)
    NOTIFY_CODE_HANDLER(NM_DBLCLK, OnTreeDoubleClick)
    NOTIFY_CODE_HANDLER(ILN_LDBLCLICK, OnItemActivated)
    COMMAND_ID_HANDLER(ID_GO_TO_URL, OnGoToUrl)
    COMMAND_ID_HANDLER(ID_ACCEL_UNDERLINE, OnMarkAllUnread) // the blog editor is not open
    COMMAND_ID_HANDLER(ID_TOOLS_SETTINGS, OnSettings)
    COMMAND_ID_HANDLER(ID_HELP_TOPICS, OnHelpTopics)
    COMMAND_ID_HANDLER(ID_HELP_FINDER, OnHelpTopics)
    COMMAND_ID_HANDLER(ID_HELP_KEYBOARD, OnHelpKeyboard)
    COMMAND_ID_HANDLER(ID_APP_ABOUT, OnAppAbout)
    COMMAND_RANGE_HANDLER(ID_SHOW_TITLE, ID_SHOW_AUTHOR, OnShowListColumn)
    COMMAND_ID_HANDLER(ID_SHOW_FLAGGED, OnShowListColumn)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_SELECTION, OnNewMemoriesColumnFrom)
    COMMAND_ID_HANDLER(ID_MEMORIES_FROM_ITEM, OnNewMemoriesColumnFrom)
    COMMAND_ID_HANDLER(ID_SEARCH_FEED_DIRECTORY, OnImportSearchResults)
    COMMAND_ID_HANDLER(ID_HELP_WEB, OnHelpWeb)
    COMMAND_ID_HANDLER(ID_HELP_FAQ, OnHelpWeb)
    COMMAND_ID_HANDLER(ID_HELP_BUG_REPORT, OnFeedback)
    COMMAND_ID_HANDLER(ID_HELP_SUGGESTIONS, OnFeedback)
    COMMAND_ID_HANDLER(ID_HELP_INFORMATION_REQUEST, OnFeedback)
    // MainFrameItemCommands.cpp
    COMMAND_ID_HANDLER(ID_MARK_ITEM_READ, OnMarkItemRead)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_READ, OnMarkItemRead)
    COMMAND_ID_HANDLER(ID_MARK_ITEM_UNREAD, OnMarkItemUnread)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_UNREAD, OnMarkItemUnread)
    COMMAND_ID_HANDLER(ID_MARK_ITEM_PERSISTENT, OnToggleItemPersistent)
    COMMAND_ID_HANDLER(ID_ACCEL_PERSISTENT, OnToggleItemPersistent)
    COMMAND_ID_HANDLER(ID_DELETE_ITEM, OnDeleteItem)
    COMMAND_ID_HANDLER(ID_MARK_ALL_READ, OnMarkAllRead)
    COMMAND_ID_HANDLER(ID_ACCEL_MARK_ALL_READ, OnMarkAllRead)
    COMMAND_ID_HANDLER(ID_MARK_ALL_UNREAD, OnMarkAllUnread)
    COMMAND_ID_HANDLER(ID_CLEAR_ALL_ITEMS, OnClearAllItems)
    COMMAND_ID_HANDLER(ID_ACCEL_CLEAR_ALL_ITEMS, OnClearAllItems)
    COMMAND_ID_HANDLER(ID_FILE_SAVE, OnSaveContents)
    // The ids filled in at run time, after the fixed ones (MainFrameMenus.cpp; the found
    // feeds, 40300-40399, are MainFrameBrowserTabs.cpp's).
    COMMAND_RANGE_HANDLER(ID_ITEM_TO_MEMORIES_FIRST, ID_ITEM_TO_MEMORIES_LAST,
                          OnItemToMemoriesCommand)
    COMMAND_RANGE_HANDLER(ID_SELECTION_TO_MEMORIES_FIRST, ID_SELECTION_TO_MEMORIES_LAST,
                          OnSelectionToMemories)
    COMMAND_RANGE_HANDLER(ID_STYLE_FIRST, ID_STYLE_LAST, OnStyle)
    // MainFrameImport.cpp
    COMMAND_ID_HANDLER(ID_IMPORT_MOREOVER, OnImportDirectory)
    COMMAND_ID_HANDLER(ID_IMPORT_MYRSS, OnImportDirectory)
    // MainFrameServices.cpp: the script form's button, then the dynamic ranges, after every
    // fixed id.
    MESSAGE_HANDLER(UWM_RUNSCRIPTCOLUMN, OnRunScriptColumn)
    COMMAND_RANGE_HANDLER(ID_SERVICE_FIRST, ID_SERVICE_FIRST + kServiceMenuEntries - 1,
                          OnNewScriptColumn)
    COMMAND_RANGE_HANDLER(ID_PLUGIN_FIRST, ID_PLUGIN_FIRST + CPluginHost::kMaxMenuEntries - 1,
                          OnNewPluginFeed)
    CHAIN_MSG_MAP_MEMBER(m_look)
    CHAIN_MSG_MAP(CFrameWindowImpl)
    END_MSG_MAP()

private:
    // MainFrameCreate.cpp
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    void CreateBars();
    void CreatePanes();
    void StartTimers();
    void LoadTree();

    // MainFrameNotify.cpp: the new-items window, the update hooks, the CPU watchdog.
    void StartNewItemServices();
    void StopNewItemServices();

    // MainFrameScheduler.cpp
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnUpdateEnded(UINT, WPARAM, LPARAM, bool&);
    void TrayAnimationStep();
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

    // MainFrameBroadcast.cpp
    LRESULT OnEntryChanged(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnEntryChanged2(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnEntryChangedById(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnQueueUpdate(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnImportFeeds(UINT, WPARAM, LPARAM, bool&);
    // The filters (aggregate columns) that show the entry's items.
    std::vector<CTreeEntry*> FiltersWatching(const CTreeEntry* entry) const;
    // A pointer argument that arrived by PostMessage is checked against the tree first.
    CTreeEntry* CheckedEntry(LPARAM value) const;

    // MainFrameShutdown.cpp
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEndSession(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    void MinimizeToTray();
    // Settings, then (the engine stopped) the feed tree and the memories: the paths of the
    // files that could not be written.
    std::vector<std::string> SaveEverything();
    std::string DataFilePath(const char* name) const;
    static std::string SaveFailureText(const std::vector<std::string>& paths);

    // MainFrameExchange.cpp
    CColumnGroup* SelectedGroup() const;
    LRESULT OnOpmlLoadFile(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlLoadUrl(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlLoadIntoTree(WORD, WORD, HWND, bool&);
    LRESULT OnOpmlSave(WORD, WORD, HWND, bool&);
    LRESULT OnExportGroupOpml(WORD, WORD, HWND, bool&);
    LRESULT OnExportSet(WORD, WORD, HWND, bool&);
    LRESULT OnExportGroupSet(WORD, WORD, HWND, bool&);
    LRESULT OnImportSet(WORD, WORD, HWND, bool&);
    LRESULT OnOpenColumnFile(WORD, WORD, HWND, bool&);
    LRESULT OnSaveColumnFile(WORD, WORD, HWND, bool&);

    // MainFrameShell.cpp
    LRESULT OnDdeInitiate(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDdeExecute(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDdeTerminate(UINT, WPARAM wParam, LPARAM, bool&);
    bool RouteShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void ShowTrayMenu();

    // MainFrameFeedCommands.cpp
    bool StopColumnUpdate(CTreeEntry* entry);
    bool AskDelete(int textId);
    void RemoveFromTree(CTreeEntry* entry);
    std::vector<CTreeEntry*> SelectedColumns() const;
    LRESULT OnNewGroup(WORD, WORD, HWND, bool&);
    LRESULT OnNewRssFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewWebFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewLiveJournalFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewYahooGroupFeed(WORD, WORD, HWND, bool&);
    LRESULT OnNewSearchFeed(WORD, WORD id, HWND, bool&);
    LRESULT OnSetUpdateInterval(WORD, WORD, HWND, bool&);
    LRESULT OnNewFilter(WORD, WORD, HWND, bool&);
    LRESULT OnNewMemoriesGroup(WORD, WORD, HWND, bool&);
    LRESULT OnNewMemoriesChannel(WORD, WORD, HWND, bool&);
    LRESULT OnEditMemoriesEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteMemoriesEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteMemoriesEntryMessage(UINT, WPARAM, LPARAM, bool&);
    CTreeEntry* SelectedMemoriesEntry() const;
    void AddMemoriesEntry(CTreeEntry* entry, const std::string& title, int hint);
    LRESULT OnRefilter(WORD, WORD, HWND, bool&);
    void ConnectFilter(CAggregateColumn& filter);
    LRESULT OnSetArchiving(WORD, WORD, HWND, bool&);
    CRssColumn* NewReadyMadeFeed(const std::string& title, const std::string& address,
                                 bool configure);
    LRESULT OnEditSelected(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteEntry(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteSelected(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteSelectedMessage(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnActivateFrame(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnUpdateSelected(WORD, WORD, HWND, bool&);
    LRESULT OnStopSelected(WORD, WORD, HWND, bool&);
    LRESULT OnSelectEntry(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnNextUnread(WORD, WORD, HWND, bool&);
    LRESULT OnPreviousUnread(WORD, WORD, HWND, bool&);

    // MainFrameLeftTabs.cpp
    void CreateLeftPane();
    void ShowUnreadTreeEntry(CTreeEntry* entry);
    LRESULT OnLeftTabChanged(int, NMHDR* header, bool& handled);

    // MainFrameBrowserTabs.cpp
    void CreateViewTabs();
    void DestroyBrowserTabs();
    int ViewTabIndex(const CBrowserTabView* tab) const;
    // The browser tab whose host window this is (compared, never dereferenced), or null.
    CBrowserTabView* TabByHost(HWND host) const;
    CBrowserTabView* MakeBrowserTab();
    // The layout follows the current view tab (the tree hidden while browsing, ...).
    void ShowViewTabChange();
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
    // MainFrameItemCommands.cpp
    LRESULT OnMarkItemRead(WORD, WORD, HWND, bool&);
    LRESULT OnMarkItemUnread(WORD, WORD, HWND, bool&);
    LRESULT OnToggleItemPersistent(WORD, WORD, HWND, bool&);
    LRESULT OnDeleteItem(WORD, WORD, HWND, bool&);
    LRESULT OnSaveContents(WORD, WORD, HWND, bool&);
    LRESULT OnMarkAllRead(WORD, WORD, HWND, bool&);
    LRESULT OnMarkAllUnread(WORD, WORD, HWND, bool&);
    LRESULT OnClearAllItems(WORD, WORD, HWND, bool&);
    // Every RSS and web column of the feeds tree's selected feed or group, hint 26 or 27 each.
    void MarkAllItems(bool unread);

    // MainFrameMenus.cpp
    LRESULT OnShowContextMenu(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnToolBarDropDown(int, NMHDR* header, bool& handled);
    LRESULT OnItemRightClick(int, NMHDR* header, bool& handled);
    LRESULT OnToolTipText(int, NMHDR* header, bool& handled);
    LRESULT OnItemToMemoriesCommand(WORD, WORD id, HWND, bool&);
    LRESULT OnSelectionToMemories(WORD, WORD id, HWND, bool&);

    // MainFrameLayout.cpp
    void ApplyLayout();
    void ShowLayoutChange();
    void ShowInNewspaper();
    void StoreLayoutPositions();
    // The idle pass's layout states (the layouts, the split, the view toggles).
    void UpdateLayoutUI();
    LRESULT OnLayoutNewspaper(WORD, WORD, HWND, bool&);
    LRESULT OnLayoutThreePanel(WORD, WORD, HWND, bool&);
    LRESULT OnLayoutSwitch(WORD, WORD, HWND, bool&);
    LRESULT OnSplitHorizontal(WORD, WORD, HWND, bool&);
    LRESULT OnSplitVertical(WORD, WORD, HWND, bool&);
    LRESULT OnToggleTreeWhileBrowsing(WORD, WORD, HWND, bool&);
    LRESULT OnToggleMemories(WORD, WORD, HWND, bool&);
    LRESULT OnToggleDescriptions(WORD, WORD, HWND, bool&);
    LRESULT OnToggleMaximizePreview(WORD, WORD, HWND, bool&);
    LRESULT OnMenuSelect(UINT, WPARAM wParam, LPARAM lParam, bool&);

    // MainFrameKeys.cpp
    FramePane FocusedPane() const;
    bool RunKeyAction(FrameKeyAction action);
    LRESULT OnTreeDoubleClick(int, NMHDR* header, bool& handled);

    // MainFrameClipboard.cpp
    CFeedItem* SelectedItem() const;
    LRESULT OnCopy(WORD, WORD, HWND, bool&);
    LRESULT OnPaste(WORD, WORD, HWND, bool&);
    LRESULT OnCopySelection(WORD, WORD, HWND, bool&);
    LRESULT OnCopyItem(WORD, WORD, HWND, bool&);
    LRESULT OnItemActivated(int, NMHDR* header, bool& handled);

    // MainFrameFind.cpp
    std::vector<CTreeEntry*> AllColumns() const;
    // What the searches and the latest items read: every column, and the memories folders.
    std::vector<CTreeEntry*> SearchedEntries() const;
    void ShowFilterView(const std::string& title);
    LRESULT OnViewFilter(WORD, WORD id, HWND, bool&);
    LRESULT OnFindItems(WORD, WORD, HWND, bool&);
    LRESULT OnStyleDefault(WORD, WORD, HWND, bool&);
    LRESULT OnStyle(WORD, WORD id, HWND, bool&);

    // MainFrameAddressBox.cpp
    void CreateAddressBox();
    void AddStyleButtons();
    bool IsFocusInAddressBox() const;
    LRESULT OnAddressEndEdit(int, NMHDR* header, bool& handled);
    LRESULT OnGoToUrl(WORD, WORD, HWND, bool&);

    // MainFrameHelp.cpp
    LRESULT OnSettings(WORD, WORD, HWND, bool&);
    LRESULT OnHelpTopics(WORD, WORD, HWND, bool&);
    LRESULT OnHelpKeyboard(WORD, WORD, HWND, bool&);
    LRESULT OnAppAbout(WORD, WORD, HWND, bool&);
    // MainFrameListColumns.cpp: the item list's optional columns on and off.
    LRESULT OnShowListColumn(WORD, WORD id, HWND, bool&);
    // MainFrameMemoriesNew.cpp: a new memories column holding the page selection or the item.
    LRESULT OnNewMemoriesColumnFrom(WORD, WORD id, HWND, bool&);
    void NewMemoriesColumnFromSelection();
    void NewMemoriesColumnFromItem();
    // MainFrameImport.cpp: the feed-directory search, then "Import RSS Feeds".
    LRESULT OnImportSearchResults(WORD, WORD, HWND, bool&);
    void ImportSearchResults();
    LRESULT OnHelpWeb(WORD, WORD id, HWND, bool&);
    LRESULT OnFeedback(WORD, WORD id, HWND, bool&);
    // MainFrameImport.cpp
    LRESULT OnImportDirectory(WORD, WORD id, HWND, bool&);

    // MainFrameServices.cpp
    LRESULT OnNewScriptColumn(WORD, WORD id, HWND, bool&);
    LRESULT OnRunScriptColumn(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNewPluginFeed(WORD, WORD id, HWND, bool&);
    // MainFrameBlog.cpp: the editor is made on first use.
    CBlogEditorFrame& BlogEditor();
    // Into the editor, or to the outside blog tool when the settings name one.
    void OpenBlogEditor(const std::string& title, const std::string& body);
    LRESULT OnToolsBlogger(WORD, WORD, HWND, bool&);
    LRESULT OnBlogText(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnBlogSelection(WORD, WORD, HWND, bool&);
    LRESULT OnBlogItem(WORD, WORD, HWND, bool&);
    LRESULT OnBlogShortcut(WORD, WORD id, HWND, bool& handled);

    // MainFrame.cpp
    LRESULT OnInitMenuPopup(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnAppExit(WORD, WORD, HWND, bool&);
    LRESULT OnViewToolBar(WORD, WORD, HWND, bool&);
    LRESULT OnViewStatusBar(WORD, WORD, HWND, bool&);
    LRESULT OnUpdateAll(WORD, WORD, HWND, bool&);
    LRESULT OnStopAll(WORD, WORD, HWND, bool&);
    LRESULT OnOfflineMode(WORD, WORD, HWND, bool&);
    LRESULT OnTrayRestore(WORD, WORD, HWND, bool&);

    std::string m_dataFolder;
    std::unique_ptr<CFrameDocumentUi> m_documentUi;
    std::unique_ptr<CColumnTree> m_tree;
    std::unique_ptr<CColumnGroup> m_memories;
    CFlatCommandBar m_cmdBar;
    HWND m_toolbar = nullptr;
    HWND m_menuImages = nullptr;       // hidden toolbar 130: the images of the menus' commands
    CImageListHandle m_disabledImages; // toolbar 128's disabled images (the toolbar borrows it)
    int m_shownMenu = 0;
    std::string m_toolTipText;
    // The XSL styles of the "Style" folder as last listed (the styles menu's entries, which the
    // idle pass checks).
    std::vector<std::string> m_styleNames;
    CFlatFrameLook m_look; // the rebar, toolbar and popup menus in the flat look
    CMultiPaneStatusBar m_status;
    // Client area: the feeds tree (over the memories tree) beside the item list over the
    // preview, or beside the newspaper view.
    CFlatSplitterWindow m_mainSplitter{SplitOrientation::LeftRight};
    CFlatSplitterWindow m_leftSplitter{SplitOrientation::TopBottom};
    CFlatSplitterWindow m_rightSplitter{SplitOrientation::TopBottom};
    CFilterTabbedWindow m_leftTabs{0, true}; // over the feeds tree and the unread tree
    bool m_unreadTabCurrent = false;
    CFeedTreeView m_feedsTree;
    CFilterTreeView m_unreadTree;
    CMemoriesTreeView m_memoriesTree;
    CItemListView m_itemList;
    CPreviewView m_preview;
    CNewspaperView m_newspaper;
    // The shown layout, the split and the view toggles: the one truth the panes follow.
    CFrameLayout m_layout{g_Settings};
    // The right side: "Feeds" (the panes above) and the browser tabs, which the frame owns.
    CViewTabbedWindow m_viewTabs{true};
    std::vector<std::unique_ptr<CBrowserTabView>> m_browserTabs;
    std::unique_ptr<CFindDialog> m_findDialog;
    std::string m_findText;
    long m_findFlags = 0;
    CViewFilters m_viewFilters;
    CFilterViewPane m_filterView{[this] { return SearchedEntries(); }};
    CTextPredicate m_findItems;
    std::string m_itemListTitle;
    HWND m_addressBox = nullptr;
    std::function<void(const std::string&)> m_openAddressHook;
    std::string m_lastOpenedAddress;

    UINT_PTR m_tickTimer = 0;
    UINT_PTR m_scheduleTimer = 0;
    UINT_PTR m_connectionTimer = 0;
    UINT_PTR m_versionTimer = 0;
    int m_trayAnimationTimer = -1;
    bool m_trayIconShown = false;
    std::string m_trayTooltip;
    CTrayIcon m_trayIcon;
    CDdeServer m_dde;

    CVersionCheckWorker m_versionWorker;
    CScriptList m_scripts;
    // The feed directories' OCS documents (outside services; tests point them elsewhere).
    std::string m_directoryAddress[kDirectoryCount] = {"http://www.moreover.com/ocs/directory.rdf",
                                                       "http://www.myrss.com/ocs/directory.rdf"};
    // The import dialog's filter text, kept between imports.
    std::string m_importFilterText;
    bool m_scriptsListed = false;
    std::unique_ptr<CNotifyPopup> m_notify;
    int m_watchdogListener = 0;
    bool m_engineStopped = false;
    CTreeEntry* m_selected = nullptr;
    bool m_entriesReleased = false; // a view lost an entry since ShowAfterRelease
    // The item views of the feeds and the memories trees; one of them is current.
    CViewPane m_feedsView;
    CMemoriesViewPane m_memoriesView;
    // The placement saved at the last close, applied once the window is shown.
    WINDOWPLACEMENT m_placement = {};
    bool m_hasPlacement = false;
    // The blog editor and the browser pages it is given (the pages' maker outlives it).
    CBlogBrowserFactory m_blogBrowsers;
    // Directory searches cancelled while their request was out; each ends by itself.
    std::vector<std::unique_ptr<CFeedSearchRunner>> m_feedSearches;
    std::string m_feedSearchEndpoint;
    std::unique_ptr<CBlogEditorFrame> m_blogEditor;
    // Last: it is destroyed first, cancelling every update while the tree is still there.
    CUpdateEngine m_engine{*this};
};
