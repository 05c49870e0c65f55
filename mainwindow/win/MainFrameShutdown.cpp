#include "mainwindow/win/MainFrame.h"

#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/TreeEntry.h"
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "framework/QuestionGate.h"
#include "blog/win/BlogEditorFrame.h"
#include "mainwindow/win/DebugLog.h"
#include "resources/MainFrameIds.h"
#include "mainwindow/win/WindowPlacement.h"

LRESULT CMainFrame::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
    // Exit from the tray menu (or any close) while a question is open would free what the
    // question is about under it: the window closes once the question has been answered.
    if (CQuestionGate::IsOpen()) {
        const HWND frame = m_hWnd;
        CQuestionGate::RunWhenClosed(frame, [frame] { ::PostMessageA(frame, WM_CLOSE, 0, 0); });
        return 0;
    }
    // Every update is stopped, and its worker has ended, before the tree is written: a worker
    // still merging would change a column while it is being stored.
    std::vector<std::string> failed = SaveEverything();
    // The program is about to end: the user learns now that something was not written.
    if (!failed.empty())
        AppMessageBox(m_hWnd, SaveFailureText(failed), std::string(), MB_OK | MB_ICONEXCLAMATION);
    handled = false; // default processing destroys the window
    return 0;
}

LRESULT CMainFrame::OnEndSession(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Only when the session really ends: a cancelled log-off leaves the program running, and
    // it must keep its timers and updates.
    if (wParam) {
        // Saved items live only in memory until written: a log-off or shut-down with the
        // program running would otherwise lose everything saved since the start.
        std::vector<std::string> failed = SaveEverything();
        // No window may be shown while the session ends: the failure is logged instead.
        if (!failed.empty())
            WriteDebugLog(SaveFailureText(failed));
    }
    handled = false;
    return 0;
}

std::vector<std::string> CMainFrame::SaveEverything() {
    std::vector<std::string> failed;
    if (!SaveSettings())
        failed.push_back(DataFilePath("settings.xml"));
    StopEngine();
    if (!SaveColumns())
        failed.push_back(DataFilePath("columns.dat"));
    if (!SaveMemories())
        failed.push_back(DataFilePath("memories.dat"));
    return failed;
}

std::string CMainFrame::DataFilePath(const char* name) const {
    std::string path = m_dataFolder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + name;
}

std::string CMainFrame::SaveFailureText(const std::vector<std::string>& paths) {
    std::string text = LoadUiString(IDS_SAVE_FAILED);
    for (const std::string& path : paths)
        text += "\n" + path;
    return text;
}

LRESULT CMainFrame::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // Nothing that waited for a question may reach a window that is going away.
    CQuestionGate::Cancel(m_hWnd);
    CQuestionGate::SetWake(nullptr);
    StopEngine();
    m_browser.CloseAllBrowserTabs();
    // Completions after this point reach no window, no actions and no sound.
    SetUpdateHooks(CUpdateHooks());
    if (CMessageLoop* loop = CMessageLoop::Current()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
    ::PostQuitMessage(0);
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnQuestionClosed(UINT, WPARAM, LPARAM, bool&) {
    CQuestionGate::RunPending();
    return 0;
}

void CMainFrame::StopEngine() {
    if (m_engineStopped)
        return;
    m_engineStopped = true;
    // The watchdog first: its listener must not raise the flag of a frame that is going away.
    m_newItems.Stop();
    // Every timer of the engine: a tick after this would queue, count or refresh the tray
    // while the tree is saved, or while a box about a failed save is on screen.
    for (UINT_PTR timer :
         {IDT_SECONDTICK, IDT_SCHEDULE, IDT_CONNECTION, IDT_VERSIONCHECK, IDT_QUEUE})
        ::KillTimer(m_hWnd, timer);
    m_shell.Stop();
    m_engine.CancelAllUpdates();
    m_versionWorker.RequestStop();
    m_versionWorker.Stop();
}

bool CMainFrame::SaveSettings() {
    const std::string placement = SavedWindowPlacement(m_hWnd);
    if (!placement.empty())
        g_Settings.placement = placement;
    m_blog.StoreShownPlacement();
    m_panes.StoreLayoutPositions();
    g_Settings.lastId = m_selected ? m_selected->GetId() : -1;
    if (m_itemList.m_hWnd)
        m_itemList.SaveColumnWidths();
    return g_Settings.Save(m_dataFolder);
}

LRESULT CMainFrame::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        if (g_Settings.minimizeOnClose) {
            PostMessage(WM_SYSCOMMAND, SC_MINIMIZE);
            return 0;
        }
        break;
    case SC_MINIMIZE:
        m_feedsTree.HideTooltip();
        // Hidden without a tray icon the window could never be found again: it then
        // minimises like any other window.
        if (m_shell.IsTrayIconShown()) {
            m_shell.MinimizeToTray();
            return 0;
        }
        break;
    case SC_KEYMENU:
        // The keys usually reach the command bar through the message loop; this is the road
        // of a key that came some other way. Alt alone only selects the bar: a popup dropped
        // open by the Alt of an accelerator would eat the keys that follow.
        if (m_cmdBar.IsWindow()) {
            if (lParam == 0) {
                m_cmdBar.SelectBar();
                return 0;
            }
            if (m_cmdBar.OpenMenuByMnemonic(static_cast<char>(lParam), true))
                return 0;
        }
        break;
    default:
        break;
    }
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnActivateFrame(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A dialog or another program took the activation: the tree's tooltip would stay on top
    // of it, and a selected menu bar would keep the keys.
    if (LOWORD(wParam) == WA_INACTIVE) {
        m_feedsTree.HideTooltip();
        if (m_cmdBar.IsWindow())
            m_cmdBar.LeaveBar();
    }
    handled = false;
    return 0;
}
