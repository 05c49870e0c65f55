#include "mainwindow/win/MainFrame.h"

#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/ConnectionCheck.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "foundation/HttpExeption.h"
#include "controls/win/LanguageTable.h"
#include "mainwindow/StatusText.h"
#include "mainwindow/VersionCheck.h"
#include "resources/MainFrameIds.h"

LRESULT CMainFrame::OnTimer(UINT, WPARAM wParam, LPARAM, bool&) {
    switch (wParam) {
    case IDT_CONNECTION:
        CheckConnection();
        break;
    case IDT_SCHEDULE:
        CheckDueColumns();
        break;
    case IDT_SECONDTICK:
        if (m_overload.load()) {
            AbortRunningUpdates();
        } else {
            RunScheduler();
            UpdateStatusCounts();
            SaveColumnsPeriodically();
        }
        break;
    case IDT_TRAYANIMATION:
        TrayAnimationStep();
        break;
    case IDT_VERSIONCHECK:
        StartVersionCheck();
        break;
    default:
        break;
    }
    return 0;
}

std::vector<CColumn*> CMainFrame::CollectColumns() const {
    std::vector<CTreeEntry*> entries;
    m_tree->GetRoot().CollectColumns(entries);
    std::vector<CColumn*> columns;
    columns.reserve(entries.size());
    for (CTreeEntry* entry : entries) {
        if (auto* column = dynamic_cast<CColumn*>(entry))
            columns.push_back(column);
    }
    return columns;
}

void CMainFrame::CheckConnection() {
    try {
        CheckInternetConnection();
    } catch (const HTTP::CHttpExeption&) {
        // Offline: the flag says so, and the due check waits for the next look.
    }
}

bool CMainFrame::EnqueueColumn(CColumn* column) {
    if (!m_queue.Enqueue(column))
        return false;
    StartTrayAnimation();
    m_feedsTree.OnEntryHint(HINT_QUEUED, column);
    return true;
}

void CMainFrame::CheckDueColumns() {
    std::vector<CColumn*> queued =
        m_queue.QueueDueColumns(CollectColumns(), CurrentTime32(), IsOffline(), IsConnected());
    for (CColumn* column : queued) {
        StartTrayAnimation();
        m_feedsTree.OnEntryHint(HINT_QUEUED, column);
    }
}

void CMainFrame::RunScheduler() {
    auto tick = m_queue.RunScheduler(g_Settings.connections);
    for (CColumn* column : tick.retired)
        BroadcastHint(HINT_UPDATE_FINISHED, column);
    for (CColumn* column : tick.started)
        BroadcastHint(HINT_UPDATE_STARTED, column);
    if (m_queue.IsEmpty())
        StopTrayAnimation();
}

void CMainFrame::UpdateStatusCounts() {
    int running = 0;
    int waiting = 0;
    m_queue.CountStates(running, waiting);
    if (running == m_shownRunning && waiting == m_shownWaiting)
        return;
    m_shownRunning = running;
    m_shownWaiting = waiting;
    m_status.SetPaneText(ID_PANE_UPDATES,
                         FillNumbers(LoadUiString(IDS_UPDATE_COUNTS), {running, waiting}));
}

void CMainFrame::SaveColumnsPeriodically() {
    if (m_periodicSave.Tick(::GetTickCount(), m_queue.IsEmpty()))
        SaveColumns();
}

void CMainFrame::AbortRunningUpdates() {
    std::vector<CColumn*> seen = m_queue.AbortRunning();
    RefreshCaptions(seen);
    m_overload.store(false);
}

void CMainFrame::StopAllUpdates(bool refresh) {
    std::vector<CColumn*> stopped = m_queue.StopAll();
    if (refresh)
        RefreshCaptions(stopped);
}

void CMainFrame::RefreshCaptions(const std::vector<CColumn*>& columns) {
    for (CColumn* column : columns)
        m_feedsTree.OnEntryHint(HINT_UPDATE_FINISHED, column);
}

void CMainFrame::UpdateAllFeeds() {
    CheckConnection();
    if (!IsConnected()) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_NO_CONNECTION), LoadUiString(IDS_CONNECTION_ERROR),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A kind that has no update of its own would hold a connection slot for ever.
    for (CColumn* column : CollectColumns()) {
        if (column->CanUpdate())
            EnqueueColumn(column);
    }
}

void CMainFrame::UpdateColumnsOnStart() {
    for (CColumn* column : CollectColumns()) {
        int type = column->GetType();
        if ((type == ENTRY_WEB_COLUMN || type == ENTRY_RSS_COLUMN) && column->GetPeriod() == 0 &&
            column->GetUpdateOnStart())
            EnqueueColumn(column);
    }
}

void CMainFrame::StartTrayAnimation() {
    if (m_trayAnimationTimer == -1 && m_hWnd && ::SetTimer(m_hWnd, IDT_TRAYANIMATION, 100, nullptr))
        m_trayAnimationTimer = static_cast<int>(IDT_TRAYANIMATION);
}

void CMainFrame::StopTrayAnimation() {
    if (m_trayAnimationTimer != -1) {
        ::KillTimer(m_hWnd, IDT_TRAYANIMATION);
        m_trayAnimationTimer = -1;
        m_trayFrame = 0;
    }
}

void CMainFrame::TrayAnimationStep() {
    // Three frames on current systems; the tray icon itself follows the frame counter.
    m_trayFrame = (m_trayFrame + 1) % 3;
}

void CMainFrame::StartVersionCheck() {
    ::KillTimer(m_hWnd, IDT_VERSIONCHECK);
    m_versionTimer = 0;
    if (!g_Settings.warnNewVersion || m_versionWorker.HasThread())
        return;
    m_versionWorker.SetWindow(m_hWnd);
    m_versionWorker.Start();
}

LRESULT CMainFrame::OnVersionChecked(UINT, WPARAM, LPARAM, bool&) {
    // The worker posts as its last step: once joined, its lines are ours to read.
    m_versionWorker.Stop();
    g_Settings.lastVersionCheck = CurrentTime32();
    const std::vector<std::string>& lines = m_versionWorker.Lines();
    if (!ShouldOfferVersion(lines, kProgramVersionText))
        return 0;
    std::string text =
        MakeVersionMessage(lines, LoadUiString(IDS_NEW_VERSION), LoadUiString(IDS_LAST_CHANGES));
    int answer = AppMessageBox(m_hWnd, text, LoadUiString(IDS_NEW_VERSION_CAPTION),
                               MB_OK | MB_ICONEXCLAMATION | MB_DONTTELLAGAIN);
    if (answer & MB_DONTTELLAGAIN)
        g_Settings.warnNewVersion = false;
    return 0;
}
