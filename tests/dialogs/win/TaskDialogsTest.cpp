// The task progress, Post Reply and search-subscription dialogs from their resources: the
// task's answer becomes the dialog's result, Cancel returns at once while the task is still
// busy, the reply's fields are remembered between uses, the search words come back on OK.
#include "dialogs/win/PostReplyDialog.h"
#include "dialogs/win/SearchSubscriptionDialog.h"
#include "dialogs/win/TaskProgressDialog.h"

#include "framework/win/DialogDriver.h"
#include "resources/MoreDialogIds.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The program registers the common controls at start-up; the tests do it here.
const bool g_commonControls = [] {
    // The lambda runs during static initialization, before any test, so the progress bar and
    // standard control classes exist by the time the dialogs' resources create their controls.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    return ::InitCommonControlsEx(&icc) != FALSE;
}();

// Handles the dialog's messages until `done` says so or five seconds pass.
template <typename Condition> bool PumpUntil(Condition done) {
    // The elapsed time is taken by unsigned subtraction, so it stays right even when GetTickCount
    // wraps: a start of 0xFFFFFF00 and a later 0x100 give 0x200 milliseconds.
    const DWORD start = ::GetTickCount();
    // The condition is tested before each pass, so one that already holds returns true without
    // touching the queue.
    while (!done()) {
        if (::GetTickCount() - start > 5000)
            return false;
        MSG msg;
        // Every queued message of this thread is handled, whatever window it is for, because the
        // filter window is null. This lets the dialog paint and run its timers while the test
        // waits on it.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

// A picture for review once the dialog has painted itself.
void Shot(HWND dialog, const char* name) {
    // A dialog that is not yet visible is shown first. The whole window is then repainted at once,
    // frame and every child included, so the saved picture holds the finished drawing.
    if (!::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOW);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenShot(dialog, name);
}

// Gate is a one-way latch between the test thread and a task. The task spins in Wait until the
// test sets open, which keeps the task busy for as long as the test inspects the dialog. Tests
// hold it through shared_ptr, so the task's reference stays valid after the test's scope ends.
struct Gate {
    std::atomic<bool> open{false};
    // Wait polls every millisecond instead of waiting on an event. Because open is atomic, a store
    // from the other thread is seen here without a lock. The latch is never closed again.
    void Wait() const {
        while (!open.load())
            ::Sleep(1);
    }
};

} // namespace

// The same dialog runs three times, once for each way the task can end. Each run is paired with
// the DoModal result it must give: true gives IDOK, while false and a thrown exception both give
// IDCANCEL.
TEST(TaskProgressDialog, ResultFollowsTheTaskAndTheBarMovesMeanwhile) {
    enum class Ends { True, False, Throws };
    struct Case {
        Ends ends;
        INT_PTR result;
    };
    for (const Case& c :
         {Case{Ends::True, IDOK}, Case{Ends::False, IDCANCEL}, Case{Ends::Throws, IDCANCEL}}) {
        // Each pass gets a fresh gate. The task captures the gate and c by value, so it depends on
        // none of the loop's locals.
        auto gate = std::make_shared<Gate>();
        std::string caption, text;
        bool barMoved = false;
        std::string barClass;
        CTaskProgressDialog dialog("Posting", "Posting entry, please wait...",
                                   [gate, c](CTaskContext&) {
                                       // The task blocks here until the driver callback has read
                                       // the dialog. This way the caption, text and bar are
                                       // examined while the task is still running.
                                       gate->Wait();
                                       if (c.ends == Ends::Throws)
                                           throw std::runtime_error("connection refused");
                                       return c.ends == Ends::True;
                                   });
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            text = d.Text(IDC_TASK_PROGRESS_TEXT);
            char name[64] = {};
            ::GetClassNameA(d.Item(IDC_TASK_PROGRESS_BAR), name, sizeof name);
            barClass = name;
            // The segmented bar moves while the task works.
            barMoved = PumpUntil([&] { return dialog.GetBarPosition() > 3; });
            if (c.ends == Ends::True)
                Shot(d.Hwnd(), "task-progress");
            // The gate is opened last, so the task can finish and its answer can end the dialog.
            gate->open = true;
        });
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_EQ(caption, "Posting");
        EXPECT_EQ(text, "Posting entry, please wait...");
        EXPECT_TRUE(barMoved);
        EXPECT_EQ(barClass, "Static"); // the program's own bar, not the platform's
        // The message of a thrown exception is kept as the dialog's error. A task that returns,
        // true or false, leaves the error empty.
        EXPECT_EQ(dialog.GetError(), c.ends == Ends::Throws ? "connection refused" : "");
    }
    // This waits up to five seconds for the abandoned tasks to end and expects them to.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(5000));
}

// Cancel is pressed while the task is held at the gate. The dialog must return at once and be
// destroyed. The task is let through only afterwards, and it must still complete.
TEST(TaskProgressDialog, CancelReturnsAtOnceAndTheLateTaskHarmsNothing) {
    auto gate = std::make_shared<Gate>();
    // finished is shared with the task, so the task can write to it after this block's locals are
    // gone.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    DWORD cancelTicks = 0;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            const DWORD start = ::GetTickCount();
            d.Click(IDCANCEL);
            cancelTicks = ::GetTickCount() - start;
        });
        auto dialog = std::make_unique<CTaskProgressDialog>(
            "Posting", "Posting reply, please wait...", [gate, finished](CTaskContext&) {
                gate->Wait();
                *finished = true;
                return true; // reported after the dialog is gone: never used
            });
        EXPECT_EQ(dialog->DoModal(nullptr), IDCANCEL);
        // The gate is still closed, so the task cannot have finished yet.
        EXPECT_FALSE(*finished);
        dialog.reset(); // the dialog object ends before its task does
    }
    EXPECT_LT(cancelTicks, 1000u);
    // The gate opens only now, with the dialog object destroyed. The task must then end within the
    // wait and set finished.
    gate->open = true;
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(5000));
    EXPECT_TRUE(*finished);
}

TEST(PostReplyDialog, RemembersNameEmailAndAddressButNotTheComment) {
    struct Seen {
        std::string name, email, url, comment;
    };
    Seen first, second, third;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // The driver's index tells the three dialogs apart: 0 fills first, 1 fills second, and any
        // later index fills third.
        Seen& seen = d.Index() == 0 ? first : d.Index() == 1 ? second : third;
        seen = {d.Text(IDC_POST_REPLY_NAME), d.Text(IDC_POST_REPLY_EMAIL),
                d.Text(IDC_POST_REPLY_URL), d.Text(IDC_POST_REPLY_COMMENT)};
        if (d.Index() == 0) {
            d.SetText(IDC_POST_REPLY_NAME, "Ann");
            d.SetText(IDC_POST_REPLY_EMAIL, "ann@example.com");
            d.SetText(IDC_POST_REPLY_URL, "http://ann.example.com/");
            d.SetText(IDC_POST_REPLY_COMMENT, "First!\r\nSecond line");
            Shot(d.Hwnd(), "post-reply");
            d.Click(IDOK);
        } else if (d.Index() == 1) {
            d.SetText(IDC_POST_REPLY_NAME, "Bob"); // cancelled: not kept
            d.Click(IDCANCEL);
        } else {
            d.Click(IDCANCEL);
        }
    });
    CPostReplyDialog one;
    EXPECT_EQ(one.DoModal(nullptr), IDOK);
    EXPECT_EQ(one.GetComment(), "First!\r\nSecond line");
    CPostReplyDialog two;
    EXPECT_EQ(two.DoModal(nullptr), IDCANCEL);
    CPostReplyDialog three;
    EXPECT_EQ(three.DoModal(nullptr), IDCANCEL);

    // Joining the four fields checks in one step that the first dialog opened with every field
    // empty.
    EXPECT_EQ(first.name + first.email + first.url + first.comment, "");
    EXPECT_EQ(second.name, "Ann");
    EXPECT_EQ(second.email, "ann@example.com");
    EXPECT_EQ(second.url, "http://ann.example.com/");
    // The comment typed in the first dialog is not carried into the second, although name, email
    // and address are.
    EXPECT_EQ(second.comment, "");
    // The name Bob was typed into the cancelled second dialog, yet the third still shows Ann.
    EXPECT_EQ(third.name, "Ann");
    // The remembered values can also be read through static accessors, so they belong to the class
    // and not to one dialog object.
    EXPECT_EQ(CPostReplyDialog::Name(), "Ann");
    EXPECT_EQ(CPostReplyDialog::Url(), "http://ann.example.com/");
}

TEST(SearchSubscriptionDialog, OpensOnTheSelectedWordsAndReturnsThemOnOk) {
    for (INT_PTR button : {IDOK, IDCANCEL}) {
        std::string caption, shown;
        int focus = 0;
        bool active = false;
        DWORD selection = 0;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            shown = d.Text(IDC_SEARCH_SUBSCRIPTION_TEXT);
            // Another test's window on the shared display may hold the activation, and with it
            // the focus; the dialog's own choice shows only while it is active.
            active = ::GetActiveWindow() == d.Hwnd();
            focus = d.FocusId();
            // EM_GETSEL packs the selection start into the low word and the end into the high
            // word. With "news" fully selected, these are 0 and 4.
            selection = static_cast<DWORD>(
                ::SendMessageA(d.Item(IDC_SEARCH_SUBSCRIPTION_TEXT), EM_GETSEL, 0, 0));
            if (button == IDOK)
                Shot(d.Hwnd(), "search-subscription");
            d.SetText(IDC_SEARCH_SUBSCRIPTION_TEXT, "feed readers");
            d.Click(static_cast<int>(button));
        });
        CSearchSubscriptionDialog dialog;
        // The text set before DoModal fills the edit box. It comes back selected as a whole, and
        // OK replaces it with what was typed.
        dialog.m_text = "news";
        EXPECT_EQ(dialog.DoModal(nullptr), button);
        EXPECT_EQ(caption, "New Search Engine Subscription");
        EXPECT_EQ(shown, "news");
        if (active) {
            EXPECT_EQ(focus, IDC_SEARCH_SUBSCRIPTION_TEXT);
        }
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 4);
        EXPECT_EQ(dialog.m_text, button == IDOK ? "feed readers" : "news");
    }
}
