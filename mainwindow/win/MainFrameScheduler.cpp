#include "mainwindow/win/MainFrame.h"
#include "foundation/ArchiveRecording.h"

#include "framework/QuestionGate.h"
#include "columns/TreeFiles.h"
#include "columns/Column.h"
#include "columns/ColumnGroup.h"
#include "columns/ColumnTree.h"
#include "columns/Settings.h"
#include "controls/win/AppMessageBox.h"
#include "dialogs/win/AutodiscoveryDialog.h"
#include "controls/win/LanguageTable.h"
#include "controls/win/LookSystem.h"
#include "mainwindow/StatusText.h"
#include "mainwindow/TrayAnimation.h"
#include "mainwindow/VersionCheck.h"
#include "resources/MainFrameIds.h"

namespace {
// While updates wait or run, the queue is looked at this often besides the one-second tick:
// a finished update frees its connection for the next column at once, so a long queue is
// fetched as fast as the connection limit allows, not a few columns a second.
constexpr UINT_PTR kQueueTimer = CMainFrame::IDT_QUEUE;
constexpr UINT kQueueTimerMs = 100;
} // namespace

LRESULT CMainFrame::OnTimer(UINT, WPARAM wParam, LPARAM, bool&) {
    // A tick already on its way when the engine stopped finds nothing to do.
    if (m_engineStopped)
        return 0;
    switch (wParam) {
    case kQueueTimer:
        // The overload abort belongs to the one-second tick alone.
        if (!m_engine.IsOverloaded()) {
            m_engine.RunScheduler(g_Settings.connections);
            m_engine.UpdateStatusCounts();
        }
        break;
    case IDT_CONNECTION:
        m_engine.CheckConnection();
        break;
    case IDT_SCHEDULE:
        m_engine.CheckDueColumns(CurrentTime32());
        break;
    case IDT_SECONDTICK:
        m_engine.OnSecondTick(::GetTickCount(), g_Settings.connections);
        break;
    case IDT_VERSIONCHECK:
        StartVersionCheck();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CMainFrame::OnUpdateEnded(UINT, WPARAM, LPARAM, bool&) {
    // As the queue's tick: the ended update's connection goes to the next column now.
    if (!m_engineStopped && !m_engine.IsOverloaded()) {
        m_engine.RunScheduler(g_Settings.connections);
        m_engine.UpdateStatusCounts();
    }
    return 0;
}

std::vector<CColumn*> CMainFrame::CollectColumns() {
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

void CMainFrame::OnColumnQueued(CColumn* column) {
    m_shell.StartTrayAnimation();
    if (m_hWnd && !m_engineStopped)
        ::SetTimer(m_hWnd, kQueueTimer, kQueueTimerMs, nullptr);
    m_feedsTree.OnEntryHint(HINT_QUEUED, column);
}

void CMainFrame::OnUpdateStarted(CColumn* column) {
    BroadcastHint(HINT_UPDATE_STARTED, column);
}

void CMainFrame::OnUpdateFinished(CColumn* column) {
    BroadcastHint(HINT_UPDATE_FINISHED, column);
}

void CMainFrame::OnQueueEmpty() {
    m_shell.StopTrayAnimation();
    if (m_hWnd)
        ::KillTimer(m_hWnd, kQueueTimer);
}

void CMainFrame::RefreshCaptions(const std::vector<CColumn*>& columns) {
    // The update of each has ended, stopped: every view shows it as after any other end (a
    // list showing the column alone fills with its items again).
    if (columns.empty())
        return;
    DispatchHints(std::vector<CTreeEntry*>(columns.begin(), columns.end()), HINT_UPDATE_FINISHED);
}

void CMainFrame::ShowUpdateCounts(int running, int waiting) {
    m_status.SetPaneText(ID_PANE_UPDATES,
                         FillNumbers(LoadUiString(IDS_UPDATE_COUNTS), {running, waiting}));
    m_shell.RefreshTrayTooltip();
}

std::string CMainFrame::TrayTooltipText() {
    int running = 0;
    int waiting = 0;
    m_engine.Queue().CountStates(running, waiting);
    return FillNumbers(LoadUiString(IDS_UPDATE_COUNTS), {running, waiting}) +
           FillNumbers(LoadUiString(IDS_UNREAD_ENTRIES), {m_tree->GetRoot().GetUnreadCount()});
}

bool CMainFrame::SaveTree() {
    // The tick records the tree (each column under its job's lock for its settings and a
    // reference to its item list); the writing is the worker's, so a reader's marks never hold
    // the window for a whole-tree write.
    std::shared_ptr<const CArchiveRecording> bytes = TakeColumnsSnapshot(*m_tree, m_dataFolder);
    if (!bytes)
        return false;
    const std::string folder = m_dataFolder;
    m_treeSaver.Submit([bytes, folder] { return WriteColumnsSnapshot(*bytes, folder); });
    return true;
}

CUpdateEngineHost::AutodiscoveryAnswer
CMainFrame::AskFeedAutodiscovery(CColumn* column, const std::string& address) {
    CAutodiscoveryDialog dialog(CAutodiscoveryDialog::MakeQuestion(address, column->GetTitle()),
                                true);
    AutodiscoveryAnswer answer;
    // Owned by the frame, whichever window is active: the question is about one of its columns,
    // and the frame takes no input while it is open.
    answer.convert = dialog.DoModal(m_hWnd) == IDOK;
    answer.keepAsking = dialog.GetContinueAsking();
    return answer;
}

bool CMainFrame::IsQuestionOpen() const {
    return CQuestionGate::IsOpen();
}

void CMainFrame::ReplaceWithRssColumn(CColumn* column, const std::string& address) {
    // The views let the web column go before it leaves the tree, then meet the RSS column that
    // takes its place (and is updated at once, like any feed found for the user). A user who
    // was looking at the web column goes on looking at its feed, selected and shown.
    const bool wasShown = m_selected == column;
    BroadcastHint(HINT_REMOVING_WEB_COLUMN, column);
    CTreeEntry* rss = m_tree->ReplaceWithRssColumn(column, address);
    ShowAfterRelease();
    if (!rss)
        return;
    BroadcastHint(HINT_RSS_ADDED, rss);
    if (wasShown)
        ShowInPlaceOfSelected(rss);
}

void CMainFrame::UpdateAllFeeds() {
    if (!m_engine.UpdateAllFeeds())
        AppMessageBox(m_hWnd, LoadUiString(IDS_NO_CONNECTION), LoadUiString(IDS_CONNECTION_ERROR),
                      MB_OK | MB_ICONEXCLAMATION);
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
