/*
 * Connects the update engine's worker-side events to the main window. Start creates the new-items
 * window, gives it its line format and column lookup, and installs hooks that forward job
 * registration, new-item actions, popup entries, the sound and the end-of-update notice. Start
 * also subscribes to the CPU watchdog so overloads reach the engine. The end notice reaches the
 * frame only through a window handle guarded by a mutex, and Stop clears that handle before
 * stopping the watchdog. Refresh and ApplySilence do nothing before Start.
 */
#include "mainwindow/win/FrameNewItems.h"

#include "columns/Column.h"
#include "columns/CpuWatchdog.h"
#include "columns/FeedColumn.h"
#include "columns/NewItemActions.h"
#include "columns/Settings.h"
#include "columns/UpdateHooks.h"
#include "columns/WebColumn.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/UpdateEngine.h"
#include "mainwindow/win/NotifyPopup.h"
#include "mainwindow/win/NotifySound.h"
#include "resources/MainFrameIds.h"

#include <mutex>

namespace {

// Registration goes to the single process-wide watchdog instance, so jobs from every column share
// one watchdog.
void RegisterJob(CThread* job) {
    CCpuWatchdog::Instance().Register(job);
}

void UnregisterJob(CThread* job) {
    CCpuWatchdog::Instance().Unregister(job);
}

// The entry copies the item list and is moved into the popup's shared instance, so the caller's
// vector stays unchanged.
void AddPopupEntry(CFeedColumn& column, const std::vector<CItemRef>& items, bool more) {
    CNotifyPopup::Entry entry;
    entry.columnId = column.GetId();
    entry.items = items;
    entry.more = more;
    CNotifyPopup::AddEntryToInstance(std::move(entry));
}

// A web column's records come as feed items made for the window: choosing one opens the column.
void AddWebPopupEntry(CWebColumn& column, const std::vector<CItemRef>& items, bool more) {
    CNotifyPopup::Entry entry;
    entry.columnId = column.GetId();
    entry.items = items;
    entry.more = more;
    CNotifyPopup::AddEntryToInstance(std::move(entry));
}

void RunWebNewItemActions(CWebColumn& column) {
    RunNewItemActions(column);
}

void PlaySoundHook() {
    PlayNotifySound();
}

// The frame that hears of ended updates, written by the interface thread, read by workers.
std::mutex g_queueWindowLock;
// Null means no frame is listening, and workers then drop the end notice.
HWND g_queueWindow = nullptr;

void UpdateEndedHook() {
    std::lock_guard<std::mutex> lock(g_queueWindowLock);
    // The notice is posted rather than sent, so a worker never waits on the interface thread. The
    // lock keeps Stop from clearing the handle during a post.
    if (g_queueWindow)
        ::PostMessageA(g_queueWindow, UWM_UPDATEENDED, 0, 0);
}

void SetQueueWindow(HWND frame) {
    std::lock_guard<std::mutex> lock(g_queueWindowLock);
    g_queueWindow = frame;
}

// An empty language-file string falls back to the built-in text passed in.
std::string TextOr(int id, const char* fallback) {
    const std::string text = LoadUiString(id);
    return text.empty() ? fallback : text;
}

} // namespace

CFrameNewItems::CFrameNewItems(Host& host, CUpdateEngine& engine)
    : m_host(host), m_engine(engine) {}

CFrameNewItems::~CFrameNewItems() = default;

void CFrameNewItems::Start(HWND frame) {
    m_notify = std::make_unique<CNotifyPopup>();
    m_notify->Create(frame);
    // With LR_SHARED the system owns the loaded icon, so it is never destroyed here.
    m_notify->SetIcon(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                                      MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
                                                      32, 32, LR_SHARED)));
    m_notify->SetLineFormat(TextOr(IDS_NOTIFY_UPDATED, "'%s' updated (new records:%d)"));
    m_notify->SetOff(g_Settings.silencePopups);
    // The lookup resolves the id through Host each time it is called, so a column deleted
    // meanwhile simply yields false.
    m_notify->SetColumnLookup([this](int id, CNotifyPopup::ColumnInfo& info) {
        CTreeEntry* entry = m_host.FindEntryById(id);
        auto* column = dynamic_cast<CColumn*>(entry);
        if (!column)
            return false;
        info.entry = entry;
        info.title = column->GetTitle();
        info.newCount = column->GetNewCount();
        return true;
    });
    SetNewItemMailSubject(TextOr(IDS_MAIL_SUBJECT, "feed %s updated"));

    CUpdateHooks hooks;
    hooks.registerJob = &RegisterJob;
    hooks.unregisterJob = &UnregisterJob;
    hooks.runNewItemActions = &RunNewItemActions;
    hooks.addPopupEntry = &AddPopupEntry;
    hooks.runWebNewItemActions = &RunWebNewItemActions;
    hooks.addWebPopupEntry = &AddWebPopupEntry;
    hooks.playSound = &PlaySoundHook;
    hooks.updateEnded = &UpdateEndedHook;
    // The window handle is set before the hooks are installed, so the very first ended update can
    // already reach the frame.
    SetQueueWindow(frame);
    SetUpdateHooks(hooks);

    CCpuWatchdog& watchdog = CCpuWatchdog::Instance();
    // The listener id is kept so Stop can remove the listener; Stop treats 0 as never started.
    m_watchdogListener = watchdog.AddListener([this] { m_engine.SignalOverload(); });
    watchdog.Start();
}

void CFrameNewItems::Stop() {
    // The handle is cleared first, even when Start never ran, so no worker posts to a frame being
    // torn down.
    SetQueueWindow(nullptr);
    if (m_watchdogListener == 0)
        return;
    CCpuWatchdog& watchdog = CCpuWatchdog::Instance();
    // The id is reset after removal, so a second Stop returns early.
    watchdog.Stop();
    watchdog.RemoveListener(m_watchdogListener);
    m_watchdogListener = 0;
}

void CFrameNewItems::Refresh() {
    if (m_notify)
        m_notify->PostRefresh();
}

void CFrameNewItems::ApplySilence() {
    if (m_notify)
        m_notify->SetOff(g_Settings.silencePopups);
}
