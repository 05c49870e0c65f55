// The frame towards the Windows shell: the DDE conversation that opens column files in the
// running program, and the notification-area icon with its menu.
#include "controls/win/LanguageTable.h"
#include "controls/win/LookSystem.h"
#include "mainwindow/DdeCommand.h"
#include "mainwindow/TrayAnimation.h"
#include "mainwindow/win/MainFrame.h"

#include <dde.h>

namespace {

// Registered once, when the first tray message is routed.
UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

} // namespace

LRESULT CMainFrame::OnDdeInitiate(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    m_dde.OnInitiate(m_hWnd, reinterpret_cast<HWND>(wParam), lParam);
    return 0;
}

LRESULT CMainFrame::OnDdeExecute(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const std::string command = m_dde.OnExecute(m_hWnd, reinterpret_cast<HWND>(wParam), lParam);
    std::string path;
    if (ParseDdeOpenCommand(command, path))
        OpenColumnFile(path);
    return 0;
}

LRESULT CMainFrame::OnDdeTerminate(UINT, WPARAM wParam, LPARAM, bool&) {
    m_dde.OnTerminate(m_hWnd, reinterpret_cast<HWND>(wParam));
    return 0;
}

bool CMainFrame::RouteShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == m_trayIcon.CallbackMessage()) {
        TaskbarCreatedMessage();
        if (wParam != CTrayIcon::kIconId)
            return false;
        result = 0;
        switch (static_cast<UINT>(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            RestoreFromTray();
            break;
        case WM_RBUTTONDOWN:
            ShowTrayMenu();
            break;
        default:
            break;
        }
        return true;
    }
    if (message == TaskbarCreatedMessage() && message != 0) {
        // The shell restarted: its modify fails and clears the flag, and the next change of
        // the tooltip or icon adds the icon again.
        if (m_trayIcon.IsAdded() && m_trayIcon.HasIcon())
            m_trayIcon.Update();
        result = 0;
        return true;
    }
    return false;
}

void CMainFrame::ShowTrayMenu() {
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU));
    if (!menu)
        return;
    TranslateMenu(menu, IDR_TRAYMENU);
    // The shell closes the menu on outside clicks only when its owner is in the foreground.
    ::SetForegroundWindow(m_hWnd);
    POINT at = {};
    ::GetCursorPos(&at);
    HMENU popup = ::GetSubMenu(menu, 0);
    if (popup) {
        if (m_cmdBar.IsWindow())
            m_cmdBar.TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y);
        else
            ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd,
                             nullptr);
    }
    PostMessage(WM_NULL);
    ::DestroyMenu(menu);
}

void CMainFrame::AddTrayIcon() {
    m_trayIcon.SetOwner(m_hWnd);
    m_trayIconShown =
        m_trayIcon.Add(static_cast<UINT>(TrayRestingIcon(GetOsClass() >= kOsWinXp)), "Glimmerpost");
}

void CMainFrame::RemoveTrayIcon() {
    m_trayIcon.Remove();
    m_trayIconShown = m_trayIcon.IsAdded();
}
