#include "mainwindow/win/MainFrame.h"

#include "framework/QuestionGate.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/PluginHost.h"
#include "columns/Settings.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "foundation/SmtpClient.h"
#include "controls/win/TrueColorToolBar.h"
#include "controls/win/WindowHelpers.h"
#include "framework/win/ToolBarResource.h"
#include "mainwindow/VersionCheck.h"
#include "mainwindow/win/PluginMenu.h"
#include "resources/MainFrameIds.h"
#include "resources/StringIds.h"

LRESULT CMainFrame::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    m_shell.SetFrame(m_hWnd);
    // The views' own texts (the empty list, an updating column) in the chosen language.
    m_feedsView.SetTextSource(&LoadUiString);
    m_memoriesView.SetTextSource(&LoadUiString);
    // Requests that waited for an open question run once it has closed, from a posted message.
    const HWND frame = m_hWnd;
    CQuestionGate::SetWake([frame] { ::PostMessageA(frame, UWM_QUESTIONCLOSED, 0, 0); });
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
    m_treeSettingsShown = TreeSettings();

    m_styles.Reload();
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
    m_newItems.Start(m_hWnd);
    SetWindowText(std::string("Glimmerpost ") + kProgramVersionText);
    m_feedsTree.SetFocus();
    m_engine.UpdateColumnsOnStart();
    ShowReBarBand(m_toolbar, g_Settings.viewToolbar);
    UpdateLayout();
    m_shell.AddTrayIcon();
    return 0;
}

void CMainFrame::CreateBars() {
    CreateSimpleReBar();
    m_look.Attach(m_hWndReBar);

    CMenuHandle menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)));
    if (menu) {
        m_services.FillServicesMenu(menu);
        TranslateMenu(menu, IDR_MAINFRAME);
        FillPluginsMenu(menu);
    }
    if (m_cmdBar.Create(m_hWndReBar, m_hWnd))
        m_cmdBar.AttachMenu(menu.Release());
    ::SetMenu(m_hWnd, nullptr);

    // The images carry an alpha channel: the true-colour toolbar keeps it.
    m_toolbar = CreateTrueColorToolBar(m_hWndReBar, IDR_MAINFRAME, false,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                           TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT |
                                           CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                       ID_TOOLBAR);
    if (m_toolbar) {
        ::SendMessageA(m_toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        SetToolBarButtonDropDown(m_toolbar, ID_FILE_NEW);
        SetToolBarButtonDropDown(m_toolbar, ID_FILE_OPEN);
        SetToolBarButtonDropDown(m_toolbar, ID_DISCOVERED_FEEDS);
        // Drawn grey images: the platform's own disabled look of alpha images is a grey box.
        m_disabledImages.Reset(ImageList_LoadImageA(::GetModuleHandleA(nullptr),
                                                    MAKEINTRESOURCEA(IDB_TOOLBAR_DISABLED), 16, 1,
                                                    CLR_NONE, IMAGE_BITMAP, LR_CREATEDIBSECTION));
        if (m_disabledImages)
            ::SendMessageA(m_toolbar, TB_SETDISABLEDIMAGELIST, 0,
                           reinterpret_cast<LPARAM>(m_disabledImages.Get()));
        // The address box's place counts in the toolbar's size.
        m_addressBox.Create(m_hWnd, m_toolbar);
        AddStyleButtons();
        ::SendMessageA(m_toolbar, TB_AUTOSIZE, 0, 0);
        SIZE max = {};
        if (::SendMessageA(m_toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&max)))
            ::SetWindowPos(m_toolbar, nullptr, 0, 0, max.cx, max.cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_look.AddToolBar(m_toolbar);
    }
    // The menus' images: a toolbar that is never shown, one button per command with an image.
    m_menuImages = CreateTrueColorToolBar(m_hWnd, IDB_MENUIMAGES, false,
                                          WS_CHILD | CCS_NORESIZE | CCS_NOPARENTALIGN, 0);
    if (m_menuImages)
        m_look.Menus().SetImageSource(m_menuImages);
    AddReBarBand(m_cmdBar, false, true);
    AddReBarBand(m_toolbar, true);

    m_status.Create(m_hWnd, ID_STATUS_BAR, g_Settings.viewStatusbar, LoadUiString(IDS_READY));
    m_status.SetPanes({ID_PANE_INFO, ID_PANE_UPDATES}, {380, 0});
    m_status.ShowIdleText();
    m_hWndStatusBar = m_status;
}

// "Style" (dropping down the styles) and "NewsPaper" follow the discovered-feeds button as text
// buttons without images.
void CMainFrame::AddStyleButtons() {
    const int after = static_cast<int>(
        ::SendMessageA(m_toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(ID_DISCOVERED_FEEDS), 0));
    if (after < 0)
        return;
    TBBUTTON buttons[2] = {};
    const int ids[2] = {ID_STYLE_MENU, ID_TOOLBAR_NEWSPAPER};
    for (int i = 0; i < 2; ++i) {
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
        ::SendMessageA(m_toolbar, TB_INSERTBUTTONA, static_cast<WPARAM>(after + 1 + i),
                       reinterpret_cast<LPARAM>(&buttons[i]));
    }
    SetToolbarButtonText(m_toolbar, ID_STYLE_MENU, LoadUiString(IDS_TOOLBAR_STYLE));
    SetToolbarButtonText(m_toolbar, ID_TOOLBAR_NEWSPAPER, LoadUiString(IDS_TOOLBAR_NEWSPAPER));
    SetToolBarButtonDropDown(m_toolbar, ID_STYLE_MENU);
}

void CMainFrame::CreatePanes() {
    m_mainSplitter.Create(m_hWnd);
    m_leftSplitter.Create(m_mainSplitter);
    // The right side is the view tabs: "Feeds" shows the panes of the layout.
    m_browser.Create(m_hWnd, m_mainSplitter);
    m_rightSplitter.Create(m_browser.ViewTabs());
    m_leftPane.Create(m_hWnd, m_leftSplitter, *m_tree);
    m_memoriesTree.Create(m_leftSplitter, m_hWnd, m_memories.get(), [this](CTreeEntry* entry) {
        // The memories tree's selection shows its saved items.
        m_memoriesView.SetSelectedEntry(entry);
        SetCurrentViewPane(&m_memoriesView);
        if (m_itemList.m_hWnd)
            m_itemList.Refill();
        if (!m_panes.Layout().IsThreePanel())
            m_panes.ShowInNewspaper();
        // The folder is shown under "Feeds": a browser tab in front would hide it.
        if (m_browser.CurrentBrowserTab())
            m_browser.SelectViewTab(0);
    });
    m_memoriesTree.Fill();
    m_itemList.Create(m_rightSplitter, m_hWnd);
    m_itemList.SetSelectionHandler([this](const CItemRef& item, CTreeEntry* column) {
        m_preview.ShowItem(item, column);
        m_addressBox.SetAddressText(item->GetLink());
    });
    m_itemList.SetWebSelectionHandler([this](const CWebResultRef& record, CTreeEntry* column) {
        // Through the column's output templates, filtered as every item's page is.
        m_preview.ShowWebItem(record, column);
        m_addressBox.SetAddressText(m_preview.GetPageLink());
    });
    m_itemList.SetHandOnHandler(
        [this](const CItemListView::RowItem& from, const CItemListView::RowItem& to, bool changed) {
            const CItemBase* shown = from.item ? static_cast<const CItemBase*>(from.item.Get())
                                               : static_cast<const CItemBase*>(from.record.get());
            m_preview.TakeSuccessor(shown, to.item, to.record, changed);
        });
    m_preview.SetOwner(m_hWnd);
    m_preview.CreateHost(m_rightSplitter);
    m_newspaper.SetOwner(m_hWnd);
    m_newspaper.CreateHost(m_browser.ViewTabs());

    m_leftSplitter.SetPanes(m_leftPane.LeftTabs(), m_memoriesTree);
    m_leftSplitter.SetSinglePane(g_Settings.memoriesVisible ? CSplitterWindow::kBothPanes : 0);
    m_rightSplitter.SetPanes(m_itemList, m_preview.GetHostWindow());
    if (m_panes.Layout().IsThreePanel()) {
        ::ShowWindow(m_newspaper.GetHostWindow(), SW_HIDE);
        m_browser.SetFeedsTabView(m_rightSplitter);
    } else {
        m_rightSplitter.ShowWindow(SW_HIDE);
        m_browser.SetFeedsTabView(m_newspaper.GetHostWindow());
    }
    m_mainSplitter.SetPanes(m_leftSplitter, m_browser.ViewTabs());
    m_mainSplitter.SetSplitterPos(200);
    m_rightSplitter.SetSplitterPos(200);
    m_hWndClient = m_mainSplitter;
    m_panes.ApplyLayout();
    // The first completion of the start page renders the item (none yet).
    m_preview.OpenStartPage();
    m_newspaper.OpenStartPage();
    m_newspaper.StartMarkReadTimer();
}

void CMainFrame::StartTimers() {
    m_tickTimer = ::SetTimer(m_hWnd, IDT_SECONDTICK, 1000, nullptr);
    m_scheduleTimer = ::SetTimer(m_hWnd, IDT_SCHEDULE, 1500, nullptr);
    m_connectionTimer = ::SetTimer(m_hWnd, IDT_CONNECTION, 5000, nullptr);
    // The version check runs once a start finds the last one more than 20 days old.
    if (static_cast<std::int64_t>(CurrentTime32()) - g_Settings.lastVersionCheck > 1728000)
        m_versionTimer = ::SetTimer(m_hWnd, IDT_VERSIONCHECK, 1000, nullptr);
}
