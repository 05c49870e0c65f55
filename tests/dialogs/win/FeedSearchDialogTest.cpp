// The feed-directory search dialog over a search job on a real worker thread: progress and
// stage messages shown as they come, the end of the job ending the dialog (with the error
// message when the answer was bad), and Cancel ending the dialog at once while the worker
// stops by itself, never killed.
#include "dialogs/win/FeedSearchDialog.h"
#include "controls/win/MessageBoxLayout.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A job whose worker posts what the test tells it, then waits for "finish" or a stop.
class CScriptedJob : public IFeedSearchRun {
public:
    ~CScriptedJob() override {
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
    }
    bool Start(const std::string& text, int searchBy, HWND notify) override {
        m_text = text;
        m_searchBy = searchBy;
        m_running = true;
        m_worker = std::thread([this, notify] {
            ::PostMessageA(notify, kSearchStatusMessage, 0, 0);
            ::PostMessageA(notify, kSearchProgressMessage, 150, 100);
            ::PostMessageA(notify, kSearchStatusMessage, 3, 7);
            m_posted = true;
            while (!m_stop && !m_finish)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_endedByItself = true;
            m_running = false;
        });
        return true;
    }
    bool IsRunning() const override { return m_running; }
    int GetErrorKind() const override { return m_error; }
    std::string GetFaultText() const override { return m_fault; }
    void Abandon() override { m_stop = true; }

    std::string m_text;
    int m_searchBy = -1;
    int m_error = 0;
    std::string m_fault;
    std::atomic<bool> m_running{false}, m_stop{false}, m_finish{false}, m_posted{false};
    std::atomic<bool> m_endedByItself{false};
    std::thread m_worker;
};

void PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(FeedSearchDialog, ShowsProgressAndEndsWithTheJob) {
    InitDialogControls();
    for (int error : {0, 1, 2}) {
        CScriptedJob job;
        job.m_error = error;
        int boxes = 0;
        std::string status, boxText;
        int position = -1;
        bool allFields = false;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() == 0) {
                allFields = d.IsChecked(IDC_SEARCH_ALL_FIELDS);
                d.SetText(IDC_SEARCH_TEXT, "linux");
                d.Click(IDOK);
                EXPECT_FALSE(::IsWindowEnabled(d.Item(IDOK)));
                PumpUntil([&] { return job.m_posted.load(); });
                PumpUntil(
                    [&] { return d.Text(IDC_SEARCH_STATUS) == "Parsing Responce (7 results)"; });
                status = d.Text(IDC_SEARCH_STATUS);
                position = static_cast<int>(
                    ::SendDlgItemMessageA(d.Hwnd(), IDC_SEARCH_PROGRESS, PBM_GETPOS, 0, 0));
                if (error == 0) {
                    ::ShowWindow(d.Hwnd(), SW_SHOW);
                    ::UpdateWindow(d.Hwnd());
                    SaveScreenShot(d.Hwnd(), "dialog-feed-search");
                }
                job.m_finish = true;
                return;
            }
            ++boxes;
            for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                char text[256] = {};
                ::GetWindowTextA(c, text, sizeof text);
                boxText += text;
            }
            d.Click(IDOK);
        });
        CFeedSearchDialog dialog(job);
        // An error in the answer is no result the caller could take.
        EXPECT_EQ(dialog.DoModal(nullptr), error == 0 ? CFeedSearchDialog::kFound
                                                      : CFeedSearchDialog::kFailed);
        EXPECT_TRUE(allFields);
        EXPECT_EQ(job.m_text, "linux");
        EXPECT_EQ(job.m_searchBy, 1);
        EXPECT_EQ(CFeedSearchDialog::LastSearchText(), "linux");
        EXPECT_EQ(status, "Parsing Responce (7 results)");
        EXPECT_EQ(position, 0); // a stage change resets the bar
        EXPECT_EQ(boxes, error == 0 ? 0 : 1);
        if (error == 1) {
            EXPECT_NE(boxText.find("Error in Responce"), std::string::npos) << boxText;
        }
        if (error == 2) {
            EXPECT_NE(boxText.find("Responce is Empty"), std::string::npos) << boxText;
        }
    }
}

TEST(FeedSearchDialog, CancelAbandonsTheWorkerWithoutKillingIt) {
    InitDialogControls();
    CScriptedJob job;
    std::string textAtOpening;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        textAtOpening = d.Text(IDC_SEARCH_TEXT);
        d.Click(IDC_SEARCH_BY_SITE);
        d.Click(IDOK);
        PumpUntil([&] { return job.m_posted.load(); });
        d.Click(IDCANCEL);
    });
    CFeedSearchDialog dialog(job);
    EXPECT_EQ(dialog.DoModal(nullptr), CFeedSearchDialog::kCancelled);
    EXPECT_EQ(job.m_searchBy, 0);
    EXPECT_TRUE(job.m_stop);
    // The worker ends by itself once it sees the stop.
    ASSERT_TRUE(job.m_worker.joinable());
    job.m_worker.join();
    EXPECT_TRUE(job.m_endedByItself);
}

// A job that cannot start is told, and the dialog stays for another try or Cancel: before, the
// timer found nothing running and ended the dialog with 1 as if the search had found nothing.
TEST(FeedSearchDialog, AJobThatCannotStartIsToldAndTheDialogStays) {
    InitDialogControls();
    class CRefusingJob : public IFeedSearchRun {
    public:
        bool Start(const std::string&, int, HWND) override {
            ++starts;
            return false;
        }
        bool IsRunning() const override { return false; }
        int GetErrorKind() const override { return 0; }
        std::string GetFaultText() const override { return std::string(); }
        void Abandon() override { abandoned = true; }
        int starts = 0;
        bool abandoned = false;
    } job;
    std::vector<std::string> boxes;
    bool findEnabled = false;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.Index() > 0) {
            boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
            d.Click(IDOK);
            return;
        }
        d.SetText(IDC_SEARCH_TEXT, "linux");
        d.Click(IDOK);
        // Long enough for the old timer to have ended the dialog.
        PumpUntil([] { return false; }, std::chrono::milliseconds(400));
        findEnabled = ::IsWindowEnabled(d.Item(IDOK)) != FALSE;
        d.Click(IDCANCEL);
    });
    CFeedSearchDialog dialog(job);
    EXPECT_EQ(dialog.DoModal(nullptr), CFeedSearchDialog::kCancelled);
    EXPECT_EQ(job.starts, 1);
    EXPECT_FALSE(job.abandoned) << "nothing was started";
    EXPECT_TRUE(findEnabled);
    EXPECT_EQ(boxes, (std::vector<std::string>{"error: The search could not be started."}));
}
