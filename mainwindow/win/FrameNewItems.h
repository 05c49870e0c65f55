#pragma once
// What new items reach outside the feed columns, wired to the main window: the new-items window
// and its sound, the new-item actions, and the CPU watchdog raising the engine's overload flag.
// It owns the window and the watchdog's listener; the columns' titles come from Host.
#include "mainwindow/win/NotifyPopup.h"

#include <memory>

class CTreeEntry;
class CUpdateEngine;

class CFrameNewItems {
public:
    class Host {
    public:
        // The entry with this id in the trees, or null (looked up at each use).
        virtual CTreeEntry* FindEntryById(int id) const = 0;

    protected:
        ~Host() = default;
    };

    CFrameNewItems(Host& host, CUpdateEngine& engine);
    ~CFrameNewItems();
    CFrameNewItems(const CFrameNewItems&) = delete;
    CFrameNewItems& operator=(const CFrameNewItems&) = delete;

    // The window (owned by `frame`), the update hooks and the watchdog.
    void Start(HWND frame);
    // No ended update is posted any more, and the watchdog is stopped, so its listener never
    // raises the flag of an engine going away.
    void Stop();
    // The new-items window (null before Start).
    CNotifyPopup* NotifyPopup() { return m_notify.get(); }
    // The window's lines read their columns again.
    void Refresh();
    // The settings' silence choice, heard at once.
    void ApplySilence();

private:
    Host& m_host;
    CUpdateEngine& m_engine;
    std::unique_ptr<CNotifyPopup> m_notify;
    int m_watchdogListener = 0;
};
