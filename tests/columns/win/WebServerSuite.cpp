// Web and script columns against a real page server on 127.0.0.1 (started by
// run_with_server.py, which passes its port in GP_WEB_TEST_PORT): a page that changes
// between updates, the archive rule, the page watch of a column without templates, a
// not-modified reply, and a script column's query, download and page.
#include "columns/CachePaths.h"
#include "columns/PageDownloadTask.h"
#include "columns/ScriptColumn.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string Url(const std::string& path) {
    const char* port = std::getenv("GP_WEB_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

// Asks the server, through a GET on /version, to serve the given version of the named page; for
// ("list", 2) the request is "/version?name=list&v=2". The reply body is discarded.
void SetVersion(const std::string& name, int version) {
    HTTP::CMemoryRequest request;
    request.Download(Url("/version?name=" + name + "&v=" + std::to_string(version)));
}

// RunUpdate starts an update and polls the column's state every 5 ms until it reads DONE,
// returning false if `seconds` pass first; with the default 30 that is at most about 6000 polls.
bool RunUpdate(CColumn& column, int seconds = 30) {
    column.Update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Puts the column back to IDLE after each finished update, so each call's loop waits for a
    // DONE set by its own update.
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

class WebServer : public ::testing::Test {
protected:
    // Gives each test a fresh Cache folder inside its own temporary directory and points the
    // column cache there, so cached pages never carry over between tests.
    void SetUp() override {
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        SetCacheDataFolder(m_dir.Path());
    }
    TestSupport::TempDir m_dir;
};

TEST_F(WebServer, ChangingPageGainsRecordsKeepsStatesAndHonoursTheArchive) {
    // The page starts at version 1, which the first update reads as three records.
    SetVersion("list", 1);
    CWebColumn column;
    column.SetId(1);
    column.SetTitle("List");
    column.SetUrl(Url("/list"));
    column.SetPopup(false);
    // An enabled archive rule by record count with depth 3: the later check shows a record that
    // vanishes from the page is dropped when three records already fill the archive.
    CArchiveRule rule;
    rule.enabled = true;
    rule.type = CArchiveRule::Records;
    rule.depth = 3;
    column.SetArchiveRule(rule);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetName("list");
    search->SetPattern("<li><a href=\"{link}\">{title}</a></li>", 135);
    column.AddSearchTemplate(std::move(search));
    auto output = std::make_unique<COutputTemplate>();
    output->SetPattern("<p>{list.title}</p>");
    column.AddOutputTemplate(std::move(output));
    // A reference to the column's one search template, kept across updates so its results can be
    // read after each of them.
    const CSearchTemplate& list = *column.GetSearchTemplates()[0];

    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetNewCount(), 3);
    // A value cut from inside a tag is text: no address in it is resolved.
    EXPECT_EQ(list.GetResults()[0]->Values()[0].text, "/item/alpha");
    // Marks the first record read, so the version-2 update can show that a kept record keeps its
    // read state.
    list.GetResults()[0]->SetUnread(false);

    // Not modified: nothing is new any more, the records stay.
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetNewCount(), 0);
    EXPECT_EQ(list.GetResults().size(), 3u);

    SetVersion("list", 2);
    ASSERT_TRUE(RunUpdate(column));
    // Writes each record as its title (the second value, after {link}), then "*" if unread and "+"
    // if new, joined by commas.
    std::string titles;
    for (const CWebResultRef& r : list.GetResults())
        titles += (titles.empty() ? "" : ",") + r->Values()[1].text + (r->IsUnread() ? "*" : "") +
                  (r->IsNew() ? "+" : "");
    // Delta is new, Alpha keeps its read state, Bravo vanished and the archive of three
    // records has no room for it.
    EXPECT_EQ(titles, "Delta*+,Alpha,Charlie*");
    EXPECT_EQ(column.GetNewCount(), 1);
    // Unread records are highlighted.
    EXPECT_NE(column.BuildHtml().find("Delta</font></p>\n<p>Alpha</p>"), std::string::npos)
        << column.BuildHtml();
}

TEST_F(WebServer, PageWatchWithoutTemplates) {
    SetVersion("watch", 1);
    CWebColumn column;
    column.SetId(2);
    column.SetUrl(Url("/watch"));
    column.SetPopup(false);
    ASSERT_TRUE(RunUpdate(column));
    // Zeroing the change time makes any later non-zero value proof that that update saw a change.
    column.SetLastChangeTime(0);
    SetVersion("watch", 2);
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_NE(column.GetLastChangeTime(), 0) << "changed page";
    column.SetLastChangeTime(0);
    // With both validators cleared, the next update fetches the unchanged version-2 page again,
    // and the time must stay 0 because nothing differs.
    column.SetValidators("", "");
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastChangeTime(), 0) << "same page";
}

TEST_F(WebServer, ScriptColumnExpandsDownloadsAndRenders) {
    CScriptColumn column;
    // The address template holds two parameters: in the expected hits [q] becomes
    // "q=cats%20%26%20dogs" (name in front, value percent-encoded: space as %20, & as %26) while
    // [n scipprefix] becomes the bare "7".
    ASSERT_TRUE(column.ReadScriptXml(
        "<script><name>Find</name><html>Found:</html>"
        "<url><![CDATA[" +
        Url("/search?[q]&[n scipprefix]") +
        "]]></url>"
        "<search><prologue><![CDATA[<div id=r>]]></prologue>"
        "<pattern><![CDATA[<h3>{hit}</h3>]]></pattern></search>"
        "<output><pattern><![CDATA[<li>{r.hit}</li>]]></pattern></output></script>"));
    column.SetParameterValue("q", "cats & dogs");
    column.SetParameterValue("n", "7");
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    // The column's html text comes first, then "<BR>", then one output pattern per hit in page
    // order.
    EXPECT_EQ(column.BuildHtml(), "Found:<BR><li>q=cats%20%26%20dogs</li><li>7</li>");
}

TEST_F(WebServer, LocalFileCompletesWithoutADownload) {
    const std::string path = m_dir.File("local.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>one</li><li>two</li>"));
    CWebColumn column;
    column.SetId(3);
    // With SetLocalFile(true) the address is read as a file path instead of a web address.
    column.SetLocalFile(true);
    column.SetUrl(path);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));
    // Read on the column's job, like a download, but nothing is downloaded.
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    // The two <li> elements of the file give two items.
    EXPECT_EQ(column.GetItemCount(), 2);
}

// What a test download told its listener, and when it asks to stop.
struct CRecordingListener : CPageDownloadListener {
    void OnRequestStarted() override { ++started; }
    // Keeps only the latest progress figures, so after Run they hold the final block's counts.
    void OnBlockReceived(std::int64_t got, std::int64_t size) override {
        ++blocks;
        received = got;
        total = size;
    }
    void OnPageWritten() override { ++written; }
    // Every failure status is kept in order, letting tests check OnFailed was called exactly once.
    void OnFailed(int status) override { failed.push_back(status); }
    int started = 0;
    int blocks = 0;
    int written = 0;
    std::int64_t received = 0;
    std::int64_t total = 0;
    std::vector<int> failed;
};

// Reads a whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(WebServer, PageDownloadTaskWritesThePageWithoutValidators) {
    CWebColumn column;
    column.SetId(31);
    column.SetUrl(Url("/headers"));
    column.SetValidators("\"list-1\"", "Mon, 01 Jan 2024 00:00:00 GMT");
    // The earlier cached page is written first so the test can check it ends up at the old-page
    // path.
    ASSERT_TRUE(TestSupport::WriteFile(column.GetCachePath(), "previous"));
    CPageDownloadTask task(column);
    CRecordingListener listener;
    // The stop predicate never asks to stop; Run returns 0 and GetStatus agrees when the page was
    // written.
    EXPECT_EQ(task.Run(listener, [] { return false; }), 0);
    EXPECT_EQ(task.GetStatus(), 0);
    const std::string page = ReadAll(column.GetCachePath());
    // The /headers page holds the request headers it was sent, so the cached page shows what the
    // task asked with.
    EXPECT_NE(page.find("Accept: */*"), std::string::npos) << page;
    EXPECT_EQ(page.find("If-None-Match"), std::string::npos) << page;
    EXPECT_EQ(page.find("If-Modified-Since"), std::string::npos) << page;
    EXPECT_EQ(page.find("Range"), std::string::npos) << page;
    EXPECT_EQ(ReadAll(column.GetOldPagePath()), "previous");
    EXPECT_EQ(listener.started, 1);
    EXPECT_EQ(listener.written, 1);
    EXPECT_TRUE(listener.failed.empty());
    // The column itself is not touched: its validators stay.
    EXPECT_EQ(column.GetETag(), "\"list-1\"");

    // A limited column asks for its first bytes only.
    column.SetRange(true, 100);
    CPageDownloadTask ranged(column);
    EXPECT_EQ(ranged.Run(listener, [] { return false; }), 0);
    EXPECT_NE(ReadAll(column.GetCachePath()).find("Range: bytes=0-100"), std::string::npos);
}

TEST_F(WebServer, PageDownloadTaskReportsProgressToTheEnd) {
    CWebColumn column;
    column.SetId(32);
    column.SetUrl(Url("/big"));
    CPageDownloadTask task(column);
    CRecordingListener listener;
    EXPECT_EQ(task.Run(listener, [] { return false; }), 0);
    // A 65536-byte page arrives in several blocks, and the last report gives received equal to
    // total.
    EXPECT_GT(listener.blocks, 1);
    EXPECT_EQ(listener.total, 65536);
    EXPECT_EQ(listener.received, 65536);
    EXPECT_EQ(ReadAll(column.GetCachePath()).size(), 65536u);
}

TEST_F(WebServer, PageDownloadTaskFailuresAndStopKeepThePage) {
    const struct {
        std::string path;
        int status;
    } cases[] = {
        {"/status?code=404", HTTP::ErrorNotFound},
        {"/status?code=500", HTTP::ErrorInternalServer},
        {"/status?code=204", HTTP::ErrorConnect},
    };
    CWebColumn column;
    column.SetId(33);
    // The cached page "kept" must survive every failing download untouched.
    ASSERT_TRUE(TestSupport::WriteFile(column.GetCachePath(), "kept"));
    for (const auto& c : cases) {
        column.SetUrl(Url(c.path));
        CPageDownloadTask task(column);
        CRecordingListener listener;
        EXPECT_EQ(task.Run(listener, [] { return false; }), c.status) << c.path;
        EXPECT_EQ(listener.failed, std::vector<int>{c.status}) << c.path;
        EXPECT_EQ(listener.written, 0) << c.path;
        EXPECT_EQ(ReadAll(column.GetCachePath()), "kept") << c.path;
    }

    // Offline: no request at all.
    column.SetUrl(Url("/list"));
    CPageDownloadTask offline(column);
    // The connection check throws before any request, so Run returns its status and
    // OnRequestStarted is never called.
    offline.SetConnectionCheck([] { throw HTTP::CHttpExeption(HTTP::ErrorNoConnection); });
    CRecordingListener quiet;
    EXPECT_EQ(offline.Run(quiet, [] { return false; }), HTTP::ErrorNoConnection);
    EXPECT_EQ(quiet.started, 0);

    // A stop while the page arrives ends with status 10 and writes nothing.
    column.SetUrl(Url("/slow"));
    CPageDownloadTask slow(column);
    std::atomic<bool> stop{false};
    struct CStopAfterBlocks : CRecordingListener {
        std::atomic<bool>* stop = nullptr;
        void OnBlockReceived(std::int64_t got, std::int64_t size) override {
            CRecordingListener::OnBlockReceived(got, size);
            // After the third block this listener raises the flag that the stop predicate passed
            // to Run reads.
            if (blocks >= 3)
                stop->store(true);
        }
    } stopping;
    stopping.stop = &stop;
    EXPECT_EQ(slow.Run(stopping, [&stop] { return stop.load(); }),
              CPageDownloadTask::kStatusStopped);
    EXPECT_EQ(stopping.failed, std::vector<int>{CPageDownloadTask::kStatusStopped});
    // Fewer than 1 << 20 = 1048576 bytes were received before the stop took effect.
    EXPECT_LT(stopping.received, 1 << 20);
    EXPECT_EQ(ReadAll(column.GetCachePath()), "kept");
}

} // namespace
