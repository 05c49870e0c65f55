#pragma once
// The program's one top-level window and the feed engine's clock on the user-interface
// thread: it builds the bars and panes, queues due columns and starts a few updates at a
// time, passes every model change to the views through one broadcast routine, saves the feed
// tree now and then, and tears everything down in a fixed order when it closes.
//
// The concerns live in separate files: MainFrameCreate.cpp (building the window),
// MainFrameScheduler.cpp (timers, queue, due check), MainFrameBroadcast.cpp (hints and the
// private messages that carry them), MainFrameShutdown.cpp (close, end of session, tray
// minimising), MainFrame.cpp (construction, commands, idle pass).
#include "controls/win/FlatCommandBar.h"
#include "controls/win/FlatFrameLook.h"
#include "controls/win/FlatSplitterWindow.h"
#include "framework/win/CommandBar.h"
#include "framework/win/FrameWindowImpl.h"
#include "framework/win/MessageLoop.h"
#include "framework/win/MultiPaneStatusBar.h"
#include "framework/win/SplitterWindow.h"
#include "framework/win/UpdateUI.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/PeriodicSave.h"
#include "mainwindow/UpdateQueue.h"
#include "mainwindow/win/PlaceholderView.h"
#include "mainwindow/win/VersionCheckWorker.h"

#include <atomic>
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
                   public CIdleHandler {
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

    // Engine.
    bool EnqueueColumn(CColumn* column);
    void CheckDueColumns();
    void RunScheduler();
    void UpdateStatusCounts();
    void SaveColumnsPeriodically();
    void AbortRunningUpdates();
    void StopAllUpdates(bool refresh);
    void UpdateAllFeeds();
    void UpdateColumnsOnStart();
    void CheckConnection();
    void StartTrayAnimation();
    void StopTrayAnimation();
    void StopEngine();
    void StartVersionCheck();
    // The version check's address (the maker's server unless a test says otherwise).
    void SetVersionAddress(const std::string& address) { m_versionWorker.SetAddress(address); }
    // Called by the CPU watchdog's thread: only raises a flag the next tick reads.
    void SignalOverload() { m_overload.store(true); }

    // Change hints.
    void BroadcastHint(int code, CTreeEntry* entry);
    void DispatchHint(CTreeEntry* entry, int code);

    // Shut-down.
    void SaveSettings();
    bool SaveColumns();
    bool SaveMemories();
    void RestoreFromTray();

    // Process-wide flags the engine reads.
    static bool IsOffline() { return s_offline.load(); }
    static void SetOffline(bool offline) { s_offline.store(offline); }
    static bool IsConnected();

    const CUpdateQueue<CColumn>& Queue() const { return m_queue; }
    CMultiPaneStatusBar& StatusBar() { return m_status; }

    bool PreTranslateMessage(MSG* msg) override;
    bool OnIdle() override;

    BEGIN_MSG_MAP(CMainFrame)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_ENDSESSION, OnEndSession)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    MESSAGE_HANDLER(UWM_ENTRYCHANGED, OnEntryChanged)
    MESSAGE_HANDLER(UWM_ENTRYCHANGED2, OnEntryChanged2)
    MESSAGE_HANDLER(UWM_ENTRYCHANGEDBYID, OnEntryChangedById)
    MESSAGE_HANDLER(UWM_QUEUEUPDATE, OnQueueUpdate)
    MESSAGE_HANDLER(UWM_IMPORTFEEDS, OnImportFeeds)
    MESSAGE_HANDLER(UWM_VERSIONCHECKED, OnVersionChecked)
    COMMAND_ID_HANDLER(57665, OnAppExit)
    COMMAND_ID_HANDLER(59392, OnViewToolBar)
    COMMAND_ID_HANDLER(59393, OnViewStatusBar)
    COMMAND_ID_HANDLER(32868, OnUpdateAll)
    COMMAND_ID_HANDLER(33071, OnUpdateAll)
    COMMAND_ID_HANDLER(32877, OnStopAll)
    COMMAND_ID_HANDLER(33072, OnStopAll)
    COMMAND_ID_HANDLER(366, OnOfflineMode)
    COMMAND_ID_HANDLER(254, OnTrayRestore)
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

    // MainFrameScheduler.cpp
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool&);
    void TrayAnimationStep();
    LRESULT OnVersionChecked(UINT, WPARAM, LPARAM, bool&);
    std::vector<CColumn*> CollectColumns() const;
    void RefreshCaptions(const std::vector<CColumn*>& columns);

    // MainFrameBroadcast.cpp
    LRESULT OnEntryChanged(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnEntryChanged2(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnEntryChangedById(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnQueueUpdate(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnImportFeeds(UINT, WPARAM, LPARAM, bool&);
    // A pointer argument that arrived by PostMessage is checked against the tree first.
    CTreeEntry* CheckedEntry(LPARAM value) const;

    // MainFrameShutdown.cpp
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEndSession(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    void MinimizeToTray();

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
    CFlatFrameLook m_look; // the rebar, toolbar and popup menus in the flat look
    CMultiPaneStatusBar m_status;
    // Client area: the feeds tree (over the memories tree) beside the item list over the
    // preview, or beside the newspaper view.
    CFlatSplitterWindow m_mainSplitter{SplitOrientation::LeftRight};
    CFlatSplitterWindow m_leftSplitter{SplitOrientation::TopBottom};
    CFlatSplitterWindow m_rightSplitter{SplitOrientation::TopBottom};
    CPlaceholderView m_feedsTree;
    CPlaceholderView m_memoriesTree;
    CPlaceholderView m_itemList;
    CPlaceholderView m_preview;
    CPlaceholderView m_newspaper;
    int m_threePanel = 1;

    UINT_PTR m_tickTimer = 0;
    UINT_PTR m_scheduleTimer = 0;
    UINT_PTR m_connectionTimer = 0;
    UINT_PTR m_versionTimer = 0;
    int m_trayAnimationTimer = -1;
    int m_trayFrame = 0;
    bool m_trayIconShown = false;

    CVersionCheckWorker m_versionWorker;
    CUpdateQueue<CColumn> m_queue;
    CPeriodicSave m_periodicSave;
    int m_shownRunning = -1;
    int m_shownWaiting = -1;
    std::atomic<bool> m_overload{false};
    bool m_engineStopped = false;
    CTreeEntry* m_selected = nullptr;

    static std::atomic<bool> s_offline;
};
