#pragma once
// Runs one blocking task (posting an entry, a reply, loading categories) on a worker while
// a bar moves: DoModal returns 1 when the task returned true, 2 when it returned false,
// threw, or the user cancelled.
//
// The dialog owns its timer and ends itself: the worker only runs the task and posts a
// "done" notice back (CDialogTask). Cancel ends the dialog at once and abandons the worker,
// which finishes on its own later; its result is then dropped. A task that can outlive the
// dialog this way must own (or share) everything it touches, and may look at
// `context.IsCancelled()` to stop early.
#include "controls/win/SegmentProgressCtrl.h"
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTask.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class CTaskProgressDialog : public CDialogImpl {
public:
    using Task = std::function<bool(CTaskContext& context)>;
    static constexpr UINT kTimerId = 100;
    static constexpr UINT kTimerMs = 10;
    static constexpr int kSegments = 10;

    CTaskProgressDialog(std::string caption, std::string text, Task task);
    ~CTaskProgressDialog() override;

    // The text of a task that threw; empty otherwise.
    const std::string& GetError() const { return m_error; }
    // Where the moving bar stands (0 to 100).
    int GetBarPosition() const { return m_bar.GetPos(); }

    BEGIN_MSG_MAP(CTaskProgressDialog)
    MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(kDoneMessage, OnDone)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    static constexpr UINT kDoneMessage = WM_APP + 41;

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM timerId, LPARAM, bool& handled);
    LRESULT OnDone(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    void Finish(INT_PTR result);

    std::string m_caption;
    std::string m_text;
    Task m_task;
    // What the task answered; shared with the worker, which may outlive the dialog.
    std::shared_ptr<std::atomic<bool>> m_answer;
    std::string m_error;
    CDialogTask m_worker;
    bool m_timerOn = false;
    CSegmentProgressCtrl m_bar{0, kSegments};
};
