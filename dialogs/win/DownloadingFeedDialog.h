#pragma once
// "Downloading Feed" (318): the web column editor's test download of the column's page
// (CPageDownloadTask) on a worker, with its progress in the caption and the bar. DoModal
// returns 1 when the page was written, 2 when the download failed or was cancelled.
//
// Cancel ends the dialog at once and abandons the worker, which stops at its next block on
// its own; the task and its progress state are shared with the worker, so a late end
// touches nothing of the dialog.
#include "dialogs/win/DownloadTaskDialog.h"

#include <memory>

class CWebColumn;
class CPageDownloadTask;

class CDownloadingFeedDialog : public CDownloadTaskDialog {
public:
    explicit CDownloadingFeedDialog(const CWebColumn& column);
    ~CDownloadingFeedDialog() override;

    // The task's status once the dialog ended (0 after a download that ended well; -1 when
    // the dialog was cancelled before the task ended).
    int GetStatus() const { return m_status; }

    struct State;

    BEGIN_MSG_MAP(CDownloadingFeedDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    CHAIN_MSG_MAP(CDownloadTaskDialog)
    END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    void ShowProgress() override;
    void OnWorkDone() override;

    std::shared_ptr<State> m_state;
    int m_status = -1;
};
