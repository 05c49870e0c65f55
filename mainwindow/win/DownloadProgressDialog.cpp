/*
 * The worker downloads into the file through a request whose status callback holds the state's
 * file lock only from the end of one read to the start of the next, so the dialog's Cancel, taking
 * the same lock, can mark the download stopped and close the file without waiting on the network.
 * The dialog and the worker's closure each hold the state by a shared pointer, so it outlives
 * whichever ends first. Progress goes through atomic counters that ShowProgress reads; failures go
 * through the error flag.
 */
#include "mainwindow/win/DownloadProgressDialog.h"

#include "columns/ConnectionCheck.h"
#include "controls/win/LanguageTable.h"
#include "foundation/FileHandle.h"
#include "foundation/FileRequest.h"
#include "foundation/HttpExeption.h"
#include "framework/win/DialogTemplate.h"
#include "mainwindow/DownloadProgress.h"

namespace {

// Used when the user-interface strings give no text for these ids.
const char* const kWithTotal = "Downloading file... %d %% of %d complete"; // 410
const char* const kWithoutTotal = "Downloading file... %d  of ? complete"; // 411

std::string UiText(int id, const char* fallback) {
    const std::string text = LoadUiString(id);
    return text.empty() ? fallback : text;
}

// Thrown from the progress callback to leave the transfer between two chunks.
struct StopRequested {};

// Tests replace it through SetDownloadConnectionCheck.
void (*g_connectionCheck)() = &CheckInternetConnection;

// The worker's hold on the file lock: taken after a chunk was read (its write follows), let
// go before the next read, so Cancel never waits for the network.
struct CallbackContext {
    CDownloadProgressDialog::State& state;
    CTaskContext& task;
    bool holding = false;

    void Release() {
        if (holding)
            state.fileLock.unlock();
        holding = false;
    }
    // Whichever way the request is left, a lock still held is let go here.
    ~CallbackContext() { Release(); }
};

void OnStatus(int code, std::uintptr_t first, std::uintptr_t second, void* user) {
    auto& context = *static_cast<CallbackContext*>(user);
    // The lock goes before each network read, so Cancel never waits for one; a cancel seen here
    // leaves before the read.
    if (code == HTTP::NotifyBeforeRead) {
        context.Release();
        if (context.task.IsCancelled())
            throw StopRequested();
    }
    if (code == HTTP::NotifyAfterRead) {
        // After a read, `first` is the bytes received so far and `second` the total, stored for
        // ShowProgress.
        context.state.received.store(first);
        context.state.total.store(second);
        context.task.ReportProgress(DownloadPercent(first, second));
        // Taken before this chunk is written and kept until the next NotifyBeforeRead or the
        // context's end, so the write happens under it.
        context.state.fileLock.lock();
        context.holding = true;
        if (context.state.stopped) {
            context.Release();
            throw StopRequested(); // the chunk is dropped: the file is closed already
        }
    }
}

} // namespace

void SetDownloadConnectionCheck(void (*check)()) {
    g_connectionCheck = check ? check : &CheckInternetConnection;
}

void RunDownload(CDownloadProgressDialog::State& state, CTaskContext& context) {
    try {
        g_connectionCheck();
        {
            // Opening under the lock: a Cancel that came first has set `stopped`, and then no file
            // is made at all.
            std::lock_guard<std::mutex> lock(state.fileLock);
            if (state.stopped)
                return;
            // A file that cannot be opened counts as a connect error, so the dialog ends with
            // HasError.
            if (!state.output.OpenForWrite(state.file))
                throw HTTP::CHttpExeption(HTTP::ErrorConnect);
        }
        {
            HTTP::CFileRequest request(state.output);
            CallbackContext callback{state, context};
            request.SetStatusCallback(&OnStatus, &callback);
            // A large file on a slow line may take long; Cancel ends it whenever the user likes.
            request.SetDeadline(4 * 60 * 60 * 1000);
            request.SetStopCheck([&context] { return context.IsCancelled(); });
            request.Download(state.address);
        }
        // Reached only when Download returned without throwing.
        state.error.store(false);
    } catch (const StopRequested&) {
        // The dialog is gone already and has closed the file.
    } catch (const HTTP::CHttpExeption&) {
        state.error.store(true);
    }
    // Every way out of the try but the early return closes the file here, under the lock.
    std::lock_guard<std::mutex> lock(state.fileLock);
    state.output.Close();
}

CDownloadProgressDialog::CDownloadProgressDialog(std::string address, std::string file)
    : CDownloadTaskDialog(kDialogId), m_state(std::make_shared<State>()) {
    m_state->address = std::move(address);
    m_state->file = std::move(file);
}

INT_PTR CDownloadProgressDialog::Run(HWND owner) {
    CDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
                               DS_SETFONT,
                           0, 0, 0, 220, 58, "Downloading file", "MS Shell Dlg", 8);
    dialog.AddControl(CDialogTemplate::Static, kBarId, WS_CHILD | WS_VISIBLE, 7, 10, 206, 12, "");
    dialog.AddControl(CDialogTemplate::Button, IDCANCEL,
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 34, 50, 14,
                      "Cancel");
    return DoModalIndirect(dialog.Get(), owner);
}

LRESULT CDownloadProgressDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_bar.SubclassWindow(GetDlgItem(kBarId).m_hWnd);
    m_bar.UpdateLayout();
    m_bar.StepIt();
    // A copy for the worker's closure, so the state stays alive after the dialog is gone.
    std::shared_ptr<State> state = m_state;
    state->received.store(0);
    state->total.store(0);
    state->error.store(false);
    // A worker that cannot be started ends the dialog at once with kEnded and the error set.
    if (!StartWork([state](CTaskContext& context) { RunDownload(*state, context); })) {
        m_state->error.store(true);
        EndDialog(kEnded);
    }
    return TRUE;
}

void CDownloadProgressDialog::ShowProgress() {
    const std::uint64_t received = m_state->received.load();
    const std::uint64_t total = m_state->total.load();
    // Without a known total the bar keeps its position; the caption then uses the text without a
    // total.
    if (total != 0)
        m_bar.SetPos(DownloadPercent(received, total));
    m_caption =
        DownloadCaption(received, total, UiText(410, kWithTotal), UiText(411, kWithoutTotal));
    ::SetWindowTextA(m_hWnd, m_caption.c_str());
}

void CDownloadProgressDialog::OnWorkDone() {
    // A failed task sets the error too, besides what RunDownload itself stored.
    if (GetOutcome() == CDialogTask::Outcome::Failed)
        m_state->error.store(true);
    ShowProgress();
    EndDialog(kEnded);
}

void CDownloadProgressDialog::OnCancelled() {
    // Waits at most for the chunk being written; a read in progress goes on without a file.
    std::lock_guard<std::mutex> lock(m_state->fileLock);
    // Set before the close, so a worker that takes the lock after this sees it and drops its
    // chunk.
    m_state->stopped = true;
    m_state->output.Close();
}
