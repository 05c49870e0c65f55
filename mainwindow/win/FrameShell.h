#pragma once
// The main window towards the Windows shell: the DDE conversation that opens column files in
// the running program (and the same command handed over by a second copy started with a file), and
// the notification-area icon with its menu, its tooltip, its animation while updates run, and the
// window hidden to it and restored from it. Its map is chained into the frame's; the column files
// and the tooltip's text come from Host.
#include "framework/win/MessageMap.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/DdeServer.h"
#include "mainwindow/win/TrayIcon.h"
#include "resources/CommandIds.h"

#include <dde.h>

#include <deque>
#include <string>

class CCommandBar;
class CTreeEntry;

class CFrameShell : public CMessageMap {
public:
    class Host {
    public:
        // A column file the shell asked the program to open (added to the tree and queued).
        virtual CTreeEntry* OpenColumnFile(const std::string& path) = 0;
        // The tooltip: the update counts and the unread count of the whole tree.
        virtual std::string TrayTooltipText() = 0;
        // The tray menu about to open takes the states of the frame's commands ("Offline
        // Mode" checked, "Stop All Updates" greyed) as its other menus do.
        virtual void PrepareTrayMenu(HMENU popup) = 0;

    protected:
        ~Host() = default;
    };
    // The animation's timer, one step each time it fires.
    static constexpr UINT_PTR kAnimationTimer = 103;

    // `menuBar` shows the tray menu in the frame's flat look once it has a window.
    CFrameShell(Host& host, CCommandBar& menuBar) : m_host(host), m_menuBar(menuBar) {}
    CFrameShell(const CFrameShell&) = delete;
    CFrameShell& operator=(const CFrameShell&) = delete;

    // The frame the icon, its menu and the animation's timer belong to (as it is created).
    void SetFrame(HWND frame) { m_frame = frame; }
    // The icon goes in at the end of the frame's creation and out when its engine stops.
    void AddTrayIcon();
    void RemoveTrayIcon();
    // The frame's engine stopped (a close, the end of the session): the icon and its animation
    // go for good, later counts and hints no longer reach the shell, and a column file the
    // shell sends is acknowledged but not opened into a tree that is already saved.
    void Stop();
    const CTrayIcon& TrayIcon() const { return m_trayIcon; }
    bool IsTrayIconShown() const { return m_trayIconShown; }
    const std::string& GetTrayTooltip() const { return m_trayTooltip; }
    void RefreshTrayTooltip();
    // While updates wait or run the icon turns.
    void StartTrayAnimation();
    void StopTrayAnimation();
    // Hidden to the tray (no taskbar button), and back.
    void MinimizeToTray();
    void RestoreFromTray();

    BEGIN_MSG_MAP(CFrameShell)
    MESSAGE_HANDLER(WM_DDE_INITIATE, OnDdeInitiate)
    MESSAGE_HANDLER(WM_DDE_EXECUTE, OnDdeExecute)
    MESSAGE_HANDLER(WM_DDE_TERMINATE, OnDdeTerminate)
    MESSAGE_HANDLER(WM_COPYDATA, OnCopyData)
    MESSAGE_HANDLER(UWM_HANDEDOPEN, OnHandedOpen)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    COMMAND_ID_HANDLER(ID_TRAY_RESTORE, OnTrayRestore)
    // The tray's callback and "TaskbarCreated" are registered at run time.
    if (RouteShellMessage(uMsg, wParam, lParam, lResult))
        return true;
    END_MSG_MAP()

private:
    LRESULT OnDdeInitiate(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDdeExecute(UINT, WPARAM wParam, LPARAM lParam, bool&);
    LRESULT OnDdeTerminate(UINT, WPARAM wParam, LPARAM, bool&);
    // A second copy's open command: kept, and the frame woken to run it as DDE's.
    LRESULT OnCopyData(UINT, WPARAM, LPARAM lParam, bool& handled);
    LRESULT OnHandedOpen(UINT, WPARAM, LPARAM, bool&);
    // The shell's open command, whichever road it came by.
    void RunOpenCommand(const std::string& command);
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnTrayRestore(WORD, WORD, HWND, bool&);
    bool RouteShellMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void ShowTrayMenu();

    Host& m_host;
    CCommandBar& m_menuBar;
    HWND m_frame = nullptr;
    CTrayIcon m_trayIcon;
    bool m_trayIconShown = false;
    std::string m_trayTooltip;
    bool m_animating = false;
    bool m_stopped = false;
    CDdeServer m_dde;
    std::deque<std::string> m_handedCommands;
};
