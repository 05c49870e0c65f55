#include "dialogs/win/DownloadingFeedDialog.h"

#include "columns/PageDownloadTask.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/WebPageMappings.h"
#include "resources/WebEditorIds.h"

#include <atomic>
#include <commctrl.h>

// What the worker and the dialog share; the worker's copy keeps it alive after a cancel.
struct CDownloadingFeedDialog::State : CPageDownloadListener {
    explicit State(const CWebColumn& column) : task(column) {}

    // The stores are atomic because ShowProgress reads these counts on the dialog's thread while
    // the worker writes them.
    void OnBlockReceived(std::int64_t got, std::int64_t size) override {
        received.store(got);
        total.store(size);
        // Outside a run the context is null and a block posts no report; the report carries 0, and
        // ShowProgress reads the counts themselves.
        if (context)
            context->ReportProgress(0);
    }

    CPageDownloadTask task;
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{0};
    CTaskContext* context = nullptr; // the worker's, while it runs
};

CDownloadingFeedDialog::CDownloadingFeedDialog(const CWebColumn& column)
    : CDownloadTaskDialog(IDD_DOWNLOADING_FEED), m_state(std::make_shared<State>(column)) {}

CDownloadingFeedDialog::~CDownloadingFeedDialog() = default;

LRESULT CDownloadingFeedDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    ::SetWindowTextA(m_hWnd, LoadUiString(IDS_WEB_DOWNLOAD_START).c_str());
    ::SendDlgItemMessageA(m_hWnd, IDC_DOWNLOAD_PROGRESS, PBM_SETRANGE32, 0, 100);
    ::SendDlgItemMessageA(m_hWnd, IDC_DOWNLOAD_PROGRESS, PBM_SETPOS, 0, 0);
    // A copy of the pointer, so the lambda shares State rather than borrowing the dialog's member.
    std::shared_ptr<State> state = m_state;
    const bool started = StartWork([state](CTaskContext& context) {
        state->context = &context;
        // The cancel check is asked of the worker's context; the reference capture is valid only
        // for the length of Run.
        state->task.Run(*state, [&context] { return context.IsCancelled(); });
        // Cleared so that nothing reports through a context that no longer runs.
        state->context = nullptr;
    });
    // With no worker nothing would ever end the dialog, so it ends at once with IDCANCEL.
    if (!started) {
        ::SetWindowTextA(m_hWnd, LoadUiString(IDS_WEB_DOWNLOAD_ERROR).c_str());
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CDownloadingFeedDialog::ShowProgress() {
    const std::int64_t received = m_state->received.load();
    const std::int64_t total = m_state->total.load();
    const int percent = DownloadPercent(received, total);
    ::SetWindowTextA(m_hWnd,
                     FormatDownloadProgress(LoadUiString(IDS_WEB_DOWNLOAD_PERCENT),
                                            LoadUiString(IDS_WEB_DOWNLOAD_BYTES), received, total)
                         .c_str());
    ::SendDlgItemMessageA(m_hWnd, IDC_DOWNLOAD_PROGRESS, PBM_SETPOS, percent, 0);
}

void CDownloadingFeedDialog::OnWorkDone() {
    m_status = m_state->task.GetStatus();
    // A run that did not succeed but left status 0 is given HTTP::ErrorConnect, so it is never
    // taken for a good download.
    if (GetOutcome() != CDialogTask::Outcome::Succeeded && m_status == 0)
        m_status = HTTP::ErrorConnect;
    if (m_status == 0) {
        ::SendDlgItemMessageA(m_hWnd, IDC_DOWNLOAD_PROGRESS, PBM_SETPOS, 100, 0);
        ::SetWindowTextA(m_hWnd, LoadUiString(IDS_WEB_DOWNLOAD_END).c_str());
        EndDialog(IDOK);
    } else {
        ::SetWindowTextA(m_hWnd, LoadUiString(IDS_WEB_DOWNLOAD_ERROR).c_str());
        EndDialog(IDCANCEL);
    }
}
