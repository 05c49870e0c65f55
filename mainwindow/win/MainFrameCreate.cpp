#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/PluginHost.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "foundation/SmtpClient.h"
#include "framework/win/ToolBarResource.h"
#include "mainwindow/VersionCheck.h"
#include "mainwindow/win/PluginMenu.h"
#include "resources/MainFrameIds.h"

LRESULT CMainFrame::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    // Winsock is started once for the process; the mail sender and the plug-ins rely on it.
    CSmtpClient::Startup();
    // The plug-ins of the "Plugins" folder, once per process, before the menus are built.
    if (g_PluginHost.GetCount() == 0)
        g_PluginHost.LoadAll(GetModuleFolder());
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    HICON big = static_cast<HICON>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 32, 32, LR_SHARED));
    HICON small = static_cast<HICON>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_SHARED));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    m_hAccel = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));

    CreateBars();
    LoadTree();
    CreatePanes();

    UIAddToolBar(m_toolbar);
    UIAddMenu(m_cmdBar.GetMenu());
    UISetCheck(ID_TOOLBAR, g_Settings.viewToolbar);
    UISetCheck(ID_VIEW_TOOLBAR, g_Settings.viewToolbar);
    UISetCheck(ID_VIEW_STATUS_BAR, g_Settings.viewStatusbar);
    UISetCheck(ID_TOOLS_BLOGGER, false);

    if (CMessageLoop* loop = CMessageLoop::Current()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }

    if (g_Settings.lastId >= 0) {
        if (CTreeEntry* entry = FindEntryById(g_Settings.lastId))
            m_selected = entry;
    }
    if (m_selected)
        m_feedsTree.SelectEntry(m_selected);
    ShowEntryItems(m_selected);
    StartTimers();
    StartNewItemServices();
    SetWindowText(std::string("Glimmerpost ") + kProgramVersionText);
    m_feedsTree.SetFocus();
    m_engine.UpdateColumnsOnStart();
    ShowReBarBand(m_toolbar, g_Settings.viewToolbar);
    UpdateLayout();
    AddTrayIcon();
    return 0;
}

void CMainFrame::CreateBars() {
    CreateSimpleReBar();
    m_look.Attach(m_hWndReBar);

    CMenuHandle menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)));
    if (menu) {
        FillServicesMenu(menu);
        TranslateMenu(menu, IDR_MAINFRAME);
        FillPluginsMenu(menu);
    }
    if (m_cmdBar.Create(m_hWndReBar, m_hWnd))
        m_cmdBar.AttachMenu(menu.Release());
    ::SetMenu(m_hWnd, nullptr);

    m_toolbar = CreateToolBarFromResource(m_hWndReBar, IDR_MAINFRAME, ID_TOOLBAR, true);
    if (m_toolbar) {
        SetToolBarButtonDropDown(m_toolbar, ID_FILE_NEW);
        SetToolBarButtonDropDown(m_toolbar, ID_FILE_OPEN);
        SetToolBarButtonDropDown(m_toolbar, ID_DISCOVERED_FEEDS);
        m_look.AddToolBar(m_toolbar);
    }
    AddReBarBand(m_cmdBar, false, true);
    AddReBarBand(m_toolbar, true);

    m_status.Create(m_hWnd, ID_STATUS_BAR, g_Settings.viewStatusbar, LoadUiString(IDS_READY));
    m_status.SetPanes({ID_PANE_INFO, ID_PANE_UPDATES}, {380, 0});
    m_status.ShowIdleText();
    m_hWndStatusBar = m_status;
}

void CMainFrame::CreatePanes() {
    m_mainSplitter.Create(m_hWnd);
    m_leftSplitter.Create(m_mainSplitter);
    m_rightSplitter.Create(m_mainSplitter);
    m_feedsTree.Create(m_leftSplitter, m_hWnd, m_tree.get(), [this](CTreeEntry* entry) {
        m_selected = entry;
        ShowEntryItems(entry);
    });
    m_feedsTree.Fill();
    m_memoriesTree.Create(m_leftSplitter, m_hWnd, m_memories.get(), [this](CTreeEntry* entry) {
        // The memories tree's selection shows its saved items.
        m_memoriesView.SetSelectedEntry(entry);
        SetCurrentViewPane(&m_memoriesView);
        if (m_itemList.m_hWnd)
            m_itemList.Refill();
    });
    m_memoriesTree.Fill();
    m_itemList.Create(m_rightSplitter, m_hWnd);
    m_itemList.SetSelectionHandler(
        [this](const CItemRef& item, CTreeEntry* column) { m_preview.ShowItem(item, column); });
    m_preview.SetOwner(m_hWnd);
    m_preview.CreateHost(m_rightSplitter);
    m_newspaper.SetOwner(m_hWnd);
    m_newspaper.CreateHost(m_mainSplitter);

    m_leftSplitter.SetPanes(m_feedsTree, m_memoriesTree);
    m_leftSplitter.SetSinglePane(g_Settings.memoriesVisible ? CSplitterWindow::kBothPanes : 0);
    m_rightSplitter.SetPanes(m_itemList, m_preview.GetHostWindow());
    if (m_threePanel) {
        ::ShowWindow(m_newspaper.GetHostWindow(), SW_HIDE);
        m_mainSplitter.SetPanes(m_leftSplitter, m_rightSplitter);
    } else {
        m_rightSplitter.ShowWindow(SW_HIDE);
        m_mainSplitter.SetPanes(m_leftSplitter, m_newspaper.GetHostWindow());
    }
    m_mainSplitter.SetSplitterPos(200);
    m_rightSplitter.SetSplitterPos(200);
    m_hWndClient = m_mainSplitter;
    // The first completion of the start page renders the item (none yet).
    m_preview.OpenStartPage();
    m_newspaper.OpenStartPage();
    m_newspaper.StartMarkReadTimer();
}

void CMainFrame::StartTimers() {
    m_tickTimer = ::SetTimer(m_hWnd, IDT_SECONDTICK, 1000, nullptr);
    m_scheduleTimer = ::SetTimer(m_hWnd, IDT_SCHEDULE, 1500, nullptr);
    m_connectionTimer = ::SetTimer(m_hWnd, IDT_CONNECTION, 5000, nullptr);
    m_trayAnimationTimer = -1;
    // The version check runs once a start finds the last one more than 20 days old.
    if (static_cast<std::int64_t>(CurrentTime32()) - g_Settings.lastVersionCheck > 1728000)
        m_versionTimer = ::SetTimer(m_hWnd, IDT_VERSIONCHECK, 1000, nullptr);
}
