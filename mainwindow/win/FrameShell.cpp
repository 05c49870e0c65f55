#include "mainwindow/win/FrameShell.h"

#include "controls/win/LanguageTable.h"
#include "controls/win/LookSystem.h"
#include "framework/QuestionGate.h"
#include "framework/win/CommandBar.h"
#include "mainwindow/DdeCommand.h"
#include "mainwindow/TrayAnimation.h"
#include "mainwindow/win/FrontWindow.h"
#include "resources/MainFrameIds.h"

namespace {

// Registered once, when the first tray message is routed.
UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

// The animation's frame: one for the process, so a restarted animation goes on where it
// stopped.
int s_trayFrame = 0;

} // namespace

LRESULT CFrameShell::OnDdeInitiate(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    m_dde.OnInitiate(m_frame, reinterpret_cast<HWND>(wParam), lParam);
    return 0;
}

LRESULT CFrameShell::OnDdeExecute(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // Acknowledged at once, then run.
    RunOpenCommand(m_dde.OnExecute(m_frame, reinterpret_cast<HWND>(wParam), lParam));
    return 0;
}

void CFrameShell::RunOpenCommand(const std::string& command) {
    std::string path;
    // Opened only when no question is open, since a column file may replace the very column a
    // question is about (and asks questions of its own). Nothing is opened once the engine has
    // stopped: the tree may already have been saved for good.
    if (!m_stopped && ParseDdeOpenCommand(command, path))
        CQuestionGate::RunWhenClosed(m_frame, [this, path] {
            if (!m_stopped)
                m_host.OpenColumnFile(path);
        });
}

LRESULT CFrameShell::OnCopyData(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // A path is short; anything longer, or of another tag, is none of ours.
    constexpr DWORD kLongestCommand = 4096;
    if (!data || data->dwData != kOpenCommandCopyTag || !data->lpData ||
        data->cbData > kLongestCommand) {
        handled = false;
        return FALSE;
    }
    if (m_stopped)
        return FALSE;
    const auto* bytes = static_cast<const char*>(data->lpData);
    std::string command(bytes, data->cbData);
    command = command.substr(0, command.find('\0'));
    // The sender waits for this answer: the file is opened (and its questions asked) after it.
    m_handedCommands.push_back(std::move(command));
    ::PostMessageA(m_frame, UWM_HANDEDOPEN, 0, 0);
    return TRUE;
}

LRESULT CFrameShell::OnHandedOpen(UINT, WPARAM, LPARAM, bool&) {
    while (!m_handedCommands.empty()) {
        const std::string command = std::move(m_handedCommands.front());
        m_handedCommands.pop_front();
        RunOpenCommand(command);
    }
    return 0;
}

LRESULT CFrameShell::OnDdeTerminate(UINT, WPARAM wParam, LPARAM, bool&) {
    m_dde.OnTerminate(m_frame, reinterpret_cast<HWND>(wParam));
    return 0;
}

bool CFrameShell::RouteShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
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

void CFrameShell::ShowTrayMenu() {
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU));
    if (!menu)
        return;
    TranslateMenu(menu, IDR_TRAYMENU);
    // The shell closes the menu on outside clicks only when the program is in the foreground.
    // While a question is open that is the question, not the disabled frame under it: the
    // focus comes back to it when the menu closes, and the keys typed next answer it.
    BringProgramForward(m_frame);
    POINT at = {};
    ::GetCursorPos(&at);
    HMENU popup = ::GetSubMenu(menu, 0);
    if (popup) {
        m_host.PrepareTrayMenu(popup);
        if (m_menuBar.IsWindow())
            m_menuBar.TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y);
        else
            ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_frame,
                             nullptr);
    }
    ::PostMessageA(m_frame, WM_NULL, 0, 0);
    ::DestroyMenu(menu);
}

void CFrameShell::AddTrayIcon() {
    m_trayIcon.SetOwner(m_frame);
    m_trayIconShown =
        m_trayIcon.Add(static_cast<UINT>(TrayRestingIcon(GetOsClass() >= kOsWinXp)), "Glimmerpost");
}

void CFrameShell::RemoveTrayIcon() {
    m_trayIcon.Remove();
    m_trayIconShown = m_trayIcon.IsAdded();
}

void CFrameShell::Stop() {
    StopTrayAnimation();
    RemoveTrayIcon();
    m_stopped = true;
}

void CFrameShell::RefreshTrayTooltip() {
    if (m_stopped)
        return; // a tooltip change would add the icon again
    std::string text = m_host.TrayTooltipText();
    if (text == m_trayTooltip && text == m_trayIcon.GetTooltip())
        return;
    m_trayTooltip = std::move(text);
    // While the icon is animated its next frame, a tenth of a second away at most, carries the
    // text too: each change of the icon is a round trip to the process that shows the tray,
    // and during Update All the counts change with every feed that ends.
    m_trayIcon.SetTooltip(m_trayTooltip, !m_animating);
}

void CFrameShell::StartTrayAnimation() {
    if (!m_stopped && !m_animating && m_frame && ::SetTimer(m_frame, kAnimationTimer, 100, nullptr))
        m_animating = true;
}

void CFrameShell::StopTrayAnimation() {
    if (m_animating) {
        ::KillTimer(m_frame, kAnimationTimer);
        m_animating = false;
        m_trayIcon.SetIcon(static_cast<UINT>(TrayRestingIcon(GetOsClass() >= kOsWinXp)), true);
    }
}

LRESULT CFrameShell::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != kAnimationTimer) {
        handled = false; // the frame's own timers
        return 0;
    }
    const bool xp = GetOsClass() >= kOsWinXp;
    m_trayIcon.SetIcon(static_cast<UINT>(TrayAnimationIcon(xp, s_trayFrame)), true);
    s_trayFrame = NextTrayFrame(xp, s_trayFrame);
    return 0;
}

void CFrameShell::MinimizeToTray() {
    ::ShowWindow(m_frame, SW_HIDE);
    ::SetWindowPos(m_frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    const LONG_PTR style = ::GetWindowLongPtrA(m_frame, GWL_EXSTYLE);
    ::SetWindowLongPtrA(m_frame, GWL_EXSTYLE, (style & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
}

void CFrameShell::RestoreFromTray() {
    const LONG_PTR style = ::GetWindowLongPtrA(m_frame, GWL_EXSTYLE);
    ::SetWindowLongPtrA(m_frame, GWL_EXSTYLE, (style & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW);
    ::ShowWindow(m_frame, SW_SHOW);
    BringProgramForward(m_frame);
}

LRESULT CFrameShell::OnTrayRestore(WORD, WORD, HWND, bool&) {
    RestoreFromTray();
    return 0;
}
