#pragma once
// "Find RSS Feeds With Syndic8" (336): the search text and field, Find starts the search job,
// whose progress and stages the dialog shows; when the job ends the dialog ends with kFound so
// the caller can read the job's results, or, after showing the directory's fault or the error
// in its answer, with kFailed. A job that cannot start is told and Find may be tried again.
// Cancel abandons the job (it is never killed) and ends with kCancelled at once.
#include "dialogs/win/FeedSearchRun.h"
#include "dialogs/win/SimpleDialog.h"

class CFeedSearchDialog : public CSimpleDialog {
public:
    enum Result { kFound = 1, kCancelled = 2, kFailed = 3 };

    explicit CFeedSearchDialog(IFeedSearchRun& job);

    // The text of the last search of this run (empty at start).
    static const std::string& LastSearchText();

    int GetSearchBy() const { return m_searchBy; }

    BEGIN_MSG_MAP(CFeedSearchDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(kSearchProgressMessage, OnProgress)
    MESSAGE_HANDLER(kSearchStatusMessage, OnStatus)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    COMMAND_ID_HANDLER(IDOK, OnFind)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    static constexpr UINT_PTR kTimerId = 111;
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnProgress(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnStatus(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnFind(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);

    IFeedSearchRun& m_job;
    int m_searchBy = 1;
    bool m_started = false;
};
