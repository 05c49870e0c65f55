// Web and script columns against a real page server on 127.0.0.1 (started by
// run_with_server.py, which passes its port in GP_WEB_TEST_PORT): a page that changes
// between updates, the archive rule, the page watch of a column without templates, a
// not-modified reply, and a script column's query, download and page.
#include "columns/CachePaths.h"
#include "columns/ScriptColumn.h"
#include "columns/UpdateResult.h"
#include "columns/WebColumn.h"
#include "foundation/MemoryRequest.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string Url(const std::string& path) {
    const char* port = std::getenv("GP_WEB_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

void SetVersion(const std::string& name, int version) {
    HTTP::CMemoryRequest request;
    request.Download(Url("/version?name=" + name + "&v=" + std::to_string(version)));
}

bool RunUpdate(CColumn& column, int seconds = 30) {
    column.Update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (column.GetUpdateState() != CColumn::DONE) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    column.SetUpdateState(CColumn::IDLE);
    return true;
}

class WebServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        SetCacheDataFolder(m_dir.Path());
    }
    TestSupport::TempDir m_dir;
};

TEST_F(WebServer, ChangingPageGainsRecordsKeepsStatesAndHonoursTheArchive) {
    SetVersion("list", 1);
    CWebColumn column;
    column.SetId(1);
    column.SetTitle("List");
    column.SetUrl(Url("/list"));
    column.SetPopup(false);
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
    const CSearchTemplate& list = *column.GetSearchTemplates()[0];

    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastResult(), ResultOk);
    EXPECT_EQ(column.GetNewCount(), 3);
    // A value cut from inside a tag is text: no address in it is resolved.
    EXPECT_EQ(list.GetResults()[0]->Values()[0].text, "/item/alpha");
    list.GetResults()[0]->SetUnread(false);

    // Not modified: nothing is new any more, the records stay.
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetNewCount(), 0);
    EXPECT_EQ(list.GetResults().size(), 3u);

    SetVersion("list", 2);
    ASSERT_TRUE(RunUpdate(column));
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
    column.SetLastChangeTime(0);
    SetVersion("watch", 2);
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_NE(column.GetLastChangeTime(), 0) << "changed page";
    column.SetLastChangeTime(0);
    column.SetValidators("", "");
    ASSERT_TRUE(RunUpdate(column));
    EXPECT_EQ(column.GetLastChangeTime(), 0) << "same page";
}

TEST_F(WebServer, ScriptColumnExpandsDownloadsAndRenders) {
    CScriptColumn column;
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
    EXPECT_EQ(column.BuildHtml(), "Found:<BR><li>q=cats%20%26%20dogs</li><li>7</li>");
}

TEST_F(WebServer, LocalFileCompletesWithoutADownload) {
    const std::string path = m_dir.File("local.html");
    ASSERT_TRUE(TestSupport::WriteFile(path, "<li>one</li><li>two</li>"));
    CWebColumn column;
    column.SetId(3);
    column.SetLocalFile(true);
    column.SetUrl(path);
    auto search = std::make_unique<CSearchTemplate>();
    search->SetPattern("<li>{v}</li>", 135);
    column.AddSearchTemplate(std::move(search));
    column.Update();
    EXPECT_EQ(column.GetUpdateState(), CColumn::DONE);
    EXPECT_EQ(column.GetItemCount(), 2);
}

} // namespace
