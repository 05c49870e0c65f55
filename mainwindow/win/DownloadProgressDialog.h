#pragma once
// "Downloading file": a modal dialog with a segmented bar while a worker downloads an address
// into a file. It ends with 1 when the download ended (read HasError) and with 2 when the user
// cancelled. The worker reports by posted messages and the dialog never waits for a network
// read: Cancel stops the writing (it waits only for a chunk being written), closes the partly
// written file and closes at once, so the caller may read or delete the file; the worker
// leaves at its next chunk and ends on its own.
#include "controls/win/SegmentProgressCtrl.h"
#include "dialogs/win/DownloadTaskDialog.h"
#include "foundation/FileHandle.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CDownloadProgressDialog : public CDownloadTaskDialog {
public:
    static constexpr int kDialogId = 273;
    static constexpr int kBarId = 1178;
    static constexpr INT_PTR kEnded = 1;
    static constexpr INT_PTR kCancelled = IDCANCEL;

    CDownloadProgressDialog(std::string address, std::string file);

    // The modal run: kEnded or kCancelled (-1 when the dialog could not be made).
    INT_PTR Run(HWND owner);
    bool HasError() const { return m_state->error.load(); }
    // What the dialog last showed, for the caller and the tests.
    const std::string& GetLastCaption() const { return m_caption; }
    int GetBarPosition() const { return m_bar.GetPos(); }

    struct State {
        std::string address;
        std::string file;
        std::atomic<std::uint64_t> received{0};
        std::atomic<std::uint64_t> total{0};
        std::atomic<bool> error{false};
        // The worker writes the file only while it holds this lock; Cancel takes it, marks
        // the download stopped and closes the file.
        std::mutex fileLock;
        bool stopped = false; // under fileLock
        CFileHandle output;   // under fileLock
    };

    BEGIN_MSG_MAP(CDownloadProgressDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CDownloadTaskDialog)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    void ShowProgress() override;
    void OnWorkDone() override;
    // Stops the writing and closes the partly written file.
    void OnCancelled() override;

    std::shared_ptr<State> m_state;
    CSegmentProgressCtrl m_bar{0, 10};
    std::string m_caption;
};

// The worker's part: checks the connection, then downloads the address into the file, checking
// the stop request between chunks and reporting through the context. Sets the state's error
// flag on failure.
void RunDownload(CDownloadProgressDialog::State& state, CTaskContext& context);
// The connection check before a download (tests replace it; null restores the real one).
void SetDownloadConnectionCheck(void (*check)());
