// The download dialog against a file server on 127.0.0.1 (started by run_with_server.py, which
// passes its port in GP_DOWNLOAD_TEST_PORT): with and without Content-Length, a file over
// 42 MB (the percentage in 64 bits), a missing file and an unwritable target, and Cancel on a
// slow reply: the dialog ends at once with 2 and the partly written file is closed within two
// seconds.
#include "mainwindow/win/DownloadProgressDialog.h"
#include "foundation/HttpExeption.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Address(const std::string& path) {
    const char* port = std::getenv("GP_DOWNLOAD_TEST_PORT");
    return "http://127.0.0.1:" + std::string(port ? port : "1") + path;
}

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// True once nobody holds the file open (an exclusive open succeeds).
bool IsClosed(const std::string& path) {
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

class DownloadServerSuite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("GP_DOWNLOAD_TEST_PORT"))
            GTEST_SKIP() << "run through run_with_server.py";
    }
    TestSupport::TempDir m_dir;
};

TEST_F(DownloadServerSuite, WithAndWithoutLength) {
    const struct {
        const char* path;
        long long size;
        const char* caption;
        int bar;
    } kCases[] = {
        {"/sized", 100000, "Downloading file... 100 % of 100000 complete", 100},
        // No length: the byte count, and the bar stays where it was.
        {"/unsized", 100000, "Downloading file... 100000  of ? complete", 1},
        {"/big", 47185920, "Downloading file... 100 % of 47185920 complete", 100},
    };
    for (const auto& c : kCases) {
        const std::string file = m_dir.File(std::string(c.path + 1) + ".bin");
        CDownloadProgressDialog dialog(Address(c.path), file);
        EXPECT_EQ(dialog.Run(nullptr), CDownloadProgressDialog::kEnded) << c.path;
        EXPECT_FALSE(dialog.HasError()) << c.path;
        EXPECT_EQ(FileSize(file), c.size) << c.path;
        EXPECT_EQ(dialog.GetLastCaption(), c.caption) << c.path;
        EXPECT_EQ(dialog.GetBarPosition(), c.bar) << c.path;
        EXPECT_TRUE(IsClosed(file)) << c.path;
    }
}

TEST_F(DownloadServerSuite, FailuresEndWithTheErrorFlag) {
    CDownloadProgressDialog missing(Address("/missing"), m_dir.File("missing.bin"));
    EXPECT_EQ(missing.Run(nullptr), CDownloadProgressDialog::kEnded);
    EXPECT_TRUE(missing.HasError());
    CDownloadProgressDialog unwritable(Address("/sized"), m_dir.File("no\\such\\folder\\x.bin"));
    EXPECT_EQ(unwritable.Run(nullptr), CDownloadProgressDialog::kEnded);
    EXPECT_TRUE(unwritable.HasError());
}

TEST_F(DownloadServerSuite, CancelOnSlowReplyEndsAtOnceAndClosesTheFile) {
    const std::string file = m_dir.File("slow.bin");
    CDownloadProgressDialog dialog(Address("/slow"), file);
    std::atomic<bool> stop{false};
    std::chrono::steady_clock::time_point cancelledAt;
    std::thread canceller([&] {
        // Once the transfer has written something, press Cancel.
        while (!stop && FileSize(file) < 8192)
            ::Sleep(10);
        cancelledAt = std::chrono::steady_clock::now();
        ::PostMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    const INT_PTR result = dialog.Run(nullptr);
    const auto ended = std::chrono::steady_clock::now();
    stop = true;
    canceller.join();
    EXPECT_EQ(result, CDownloadProgressDialog::kCancelled);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - cancelledAt).count(),
              2000);
    // Cancel has returned: the file is closed and nothing writes to it any more, though the
    // worker may still be waiting for the server's next chunk.
    EXPECT_TRUE(IsClosed(file)) << "the partial file stayed open";
    const long long atCancel = FileSize(file);
    ::Sleep(300);
    EXPECT_EQ(FileSize(file), atCancel) << "written after Cancel returned";
    const long long size = FileSize(file);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 10 * 1024 * 1024);
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(5000));
}

void NoConnection() {
    throw HTTP::CHttpExeption(HTTP::ErrorNoConnection);
}

// Offline, nothing is fetched: the dialog ends with the error flag and no file is made.
TEST_F(DownloadServerSuite, NoConnectionFetchesNothing) {
    SetDownloadConnectionCheck(&NoConnection);
    const std::string file = m_dir.File("offline.bin");
    CDownloadProgressDialog dialog(Address("/sized"), file);
    EXPECT_EQ(dialog.Run(nullptr), CDownloadProgressDialog::kEnded);
    SetDownloadConnectionCheck(nullptr);
    EXPECT_TRUE(dialog.HasError());
    EXPECT_EQ(FileSize(file), -1);
}

} // namespace
