// The feed-directory search against a real peer: Python's xmlrpc.server on 127.0.0.1 playing
// the directory (started by run_with_server.py, which passes its port in
// GP_DIRECTORY_TEST_PORT). Each search text makes the server answer one way: faults, empty and
// wrong-kind answers, mixed elements, an HTTP 500, a page that is no method response, and the
// request bodies as they arrived. The search dialog runs over the real job against it too.
#include "dialogs/FeedSearchJob.h"

#include "controls/win/MessageBoxLayout.h"
#include "dialogs/win/FeedSearchDialog.h"
#include "dialogs/win/FeedSearchRunner.h"
#include "framework/win/DialogDriver.h"
#include "resources/DialogIds.h"
#include "tests/dialogs/win/SheetTestSupport.h"

#include "foundation/Charset.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcResponseParser.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::string Endpoint() {
    const char* port = std::getenv("GP_DIRECTORY_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + "/xmlrpc.php";
}

struct Outcome {
    bool error = false;
    int kind = CFeedSearchJob::ErrorNone;
    std::string errorText;
    std::string fault;
    std::vector<std::pair<int, int>> stages;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    CFeedDirectoryList entries;
};

Outcome Search(const std::string& text, const std::string& endpoint = Endpoint()) {
    Outcome out;
    std::mutex lock;
    CFeedSearchJob job;
    job.SetEndpoint(endpoint);
    job.SetTimeout(10000);
    job.SetStageCallback([&](int stage, int count) {
        std::lock_guard<std::mutex> guard(lock);
        out.stages.emplace_back(stage, count);
    });
    job.SetProgressCallback([&](std::uint64_t done, std::uint64_t total) {
        std::lock_guard<std::mutex> guard(lock);
        out.progress.emplace_back(done, total);
    });
    EXPECT_TRUE(job.Start(text, 0, out.entries));
    const DWORD start = ::GetTickCount();
    while (job.IsRunning() && ::GetTickCount() - start < 30000)
        ::Sleep(5);
    EXPECT_FALSE(job.IsRunning()) << text;
    job.Stop();
    out.error = job.HasError();
    out.kind = job.GetErrorKind();
    out.errorText = job.GetErrorText();
    out.fault = job.GetFaultText();
    return out;
}

// The bodies the directory received since the last look, with their two headers.
std::vector<std::string> TakeBodies() {
    HTTP::CMemoryRequest request;
    request.AddHeader("Content-Type", "text/xml");
    request.SetPostData(XMLRPC::MethodCall("test.Bodies").ToXml());
    request.Download(Endpoint());
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    EXPECT_TRUE(parser.ParseString(request.GetBody()));
    std::vector<std::string> bodies;
    const XMLRPC::ArrayValue& list = response.GetResult().AsArray();
    for (size_t i = 0; i < list.Size(); ++i)
        bodies.push_back(list.At(i).AsString().GetString());
    return bodies;
}

using Stages = std::vector<std::pair<int, int>>;

} // namespace

class FeedDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("GP_DIRECTORY_TEST_PORT"), nullptr)
            << "run through the ctest wrapper";
        TakeBodies();
    }
};

TEST_F(FeedDirectory, EachKindOfAnswerEndsTheSearchItsOwnWay) {
    struct Case {
        const char* text;
        bool error;
        int kind;
        std::string fault;
        Stages stages;
        size_t entries;
    };
    const Case cases[] = {
        {"fault", false, -1, "Search text too short", {{0, 0}}, 0},
        {"none", true, 2, "", {{0, 0}}, 0},
        {"scalar", true, 2, "", {{0, 0}}, 0},
        {"emptyinfo", true, 2, "", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"notarray", true, 1, "", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"strings", true, 3, "", {{0, 0}, {1, 0}, {2, 0}, {3, 2}}, 0},
        {"infofault", false, -1, "Feed info unavailable", {{0, 0}, {1, 0}}, 0},
        {"mixed", false, -1, "", {{0, 0}, {1, 0}, {2, 0}, {3, 4}}, 2},
        {"garbage", false, -1, "Unreadable response from " + Endpoint(), {{0, 0}}, 0},
    };
    for (const Case& c : cases) {
        const Outcome out = Search(c.text);
        EXPECT_EQ(out.error, c.error) << c.text;
        EXPECT_EQ(out.kind, c.kind) << c.text;
        EXPECT_EQ(out.fault, c.fault) << c.text;
        EXPECT_EQ(out.errorText, "") << c.text;
        EXPECT_EQ(out.stages, c.stages) << c.text;
        EXPECT_EQ(out.entries.size(), c.entries) << c.text;
    }
}

TEST_F(FeedDirectory, StructsBecomeEntriesAndTheRequestsCarryTheIdsAsReturned) {
    const Outcome out = Search("mixed");
    ASSERT_EQ(out.entries.size(), 2u);
    const CFeedDirectoryEntry& first = *out.entries[0];
    EXPECT_EQ(first.GetSiteUrl(), "http://site3.example/");
    EXPECT_EQ(first.GetFeedUrl(), "http://site3.example/rss");
    EXPECT_EQ(first.GetDescription(), "About site 3 <&>");
    EXPECT_EQ(first.GetTitle(), "Site 3");
    EXPECT_EQ(out.entries[1]->GetTitle(), "Site 5");

    const std::vector<std::string> bodies = TakeBodies();
    ASSERT_EQ(bodies.size(), 2u);
    const std::string& find = bodies[0];
    EXPECT_NE(find.find("<methodName>syndic8.FindSites</methodName>"), std::string::npos);
    EXPECT_NE(find.find("<string>mixed</string>"), std::string::npos) << find;
    EXPECT_NE(find.find("#UA=Glimmerpost\n"), std::string::npos) << find;
    EXPECT_NE(find.find("#CT=text/xml"), std::string::npos) << find;

    const std::string& info = bodies[1];
    EXPECT_NE(info.find("<methodName>syndic8.GetFeedInfo</methodName>"), std::string::npos);
    // The ids exactly as the first answer gave them, then the four field names in order.
    std::string::size_type at = 0;
    for (const char* part :
         {"<i4>3</i4>", "<string>s4</string>", "<i4>5</i4>", "<string>sitename</string>",
          "<string>siteurl</string>", "<string>description</string>", "<string>dataurl</string>"}) {
        const std::string::size_type next = info.find(part, at);
        ASSERT_NE(next, std::string::npos) << part << " in " << info;
        at = next;
    }
}

// Each answer's reading is reported as it goes, so the dialog's bar can move: the bytes so far
// grow, and the last report of each answer has the whole of it.
TEST_F(FeedDirectory, ReadingTheAnswersReportsProgress) {
    const Outcome out = Search("mixed");
    ASSERT_FALSE(out.progress.empty());
    int complete = 0;
    for (std::size_t i = 0; i < out.progress.size(); ++i) {
        const auto [done, total] = out.progress[i];
        EXPECT_GT(done, 0u);
        EXPECT_GT(total, 0u) << "the directory gives the answer's length";
        EXPECT_LE(done, total);
        if (done == total)
            ++complete;
        if (i > 0 && out.progress[i - 1].second == total && out.progress[i - 1].first != total) {
            EXPECT_GT(done, out.progress[i - 1].first);
        }
    }
    EXPECT_GE(complete, 2); // both answers read to their end
}

TEST_F(FeedDirectory, SearchTextIsEscapedInTheCall) {
    const Outcome out = Search("a <b> & \"c\"");
    ASSERT_EQ(out.entries.size(), 1u);
    EXPECT_EQ(out.entries[0]->GetTitle(), "Found: a <b> & \"c\"");
    const std::vector<std::string> bodies = TakeBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_NE(bodies[0].find("<string>a &lt;b&gt; &amp; \"c\"</string>"), std::string::npos)
        << bodies[0];
}

// Typed in the system's code page (Windows-1252 here), searched for in UTF-8, and the titles
// that come back shown in the code page again.
TEST_F(FeedDirectory, SearchTextOutsideAsciiGoesOutAsUtf8) {
    ASSERT_EQ(CharsetCp1252, GetSystemCharsetKind());
    const Outcome out = Search("Caf\xE9 na\xEFve \x80");
    ASSERT_EQ(out.entries.size(), 1u) << out.fault;
    EXPECT_EQ(out.entries[0]->GetTitle(), "Found: Caf\xE9 na\xEFve \x80");
    const std::vector<std::string> bodies = TakeBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_NE(bodies[0].find("<string>Caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC</string>"),
              std::string::npos)
        << bodies[0];
}

TEST_F(FeedDirectory, NetworkFailuresAreReportedAsErrors) {
    for (const std::string& endpoint : {Endpoint(), std::string("http://127.0.0.1:1/xmlrpc.php")}) {
        const Outcome out = Search("http500", endpoint);
        EXPECT_TRUE(out.error) << endpoint;
        EXPECT_EQ(out.kind, CFeedSearchJob::ErrorNetwork) << endpoint;
        EXPECT_FALSE(out.errorText.empty()) << endpoint;
        EXPECT_EQ(out.fault, "") << endpoint;
        EXPECT_EQ(out.stages, (Stages{{0, 0}})) << endpoint;
        EXPECT_TRUE(out.entries.empty());
    }
}

// The dialog over the real job: the directory's fault, or an answer that is no method response,
// is shown in "postevent error" and the dialog ends as failed, so the caller offers nothing
// (before, it ended with 1, silently, and the caller got an empty list). A good answer ends it
// with the feeds found.
TEST_F(FeedDirectory, TheDialogShowsTheFaultAndEndsAsFailed) {
    InitDialogControls();
    const struct {
        std::string text;
        int result;
        std::vector<std::string> boxes;
        size_t found;
    } cases[] = {
        {"fault", CFeedSearchDialog::kFailed, {"postevent error: Search text too short"}, 0},
        {"infofault", CFeedSearchDialog::kFailed, {"postevent error: Feed info unavailable"}, 0},
        {"garbage",
         CFeedSearchDialog::kFailed,
         {"postevent error: Unreadable response from " + Endpoint()},
         0},
        {"none", CFeedSearchDialog::kFailed, {"Search Result: Responce is Empty"}, 0},
        {"http500", CFeedSearchDialog::kFailed, {"Search Result: Error in Responce"}, 0},
        {"mixed", CFeedSearchDialog::kFound, {}, 2},
    };
    for (const auto& c : cases) {
        CFeedSearchRunner search;
        search.Job().SetEndpoint(Endpoint());
        std::vector<std::string> boxes;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Index() > 0) {
                boxes.push_back(d.Caption() + ": " + d.Text(IDMBTEXT));
                d.Click(IDOK);
                return;
            }
            d.SetText(IDC_SEARCH_TEXT, c.text);
            d.Click(IDOK);
        });
        CFeedSearchDialog dialog(search);
        EXPECT_EQ(dialog.DoModal(nullptr), c.result) << c.text;
        EXPECT_FALSE(search.IsRunning()) << c.text;
        EXPECT_EQ(boxes, c.boxes) << c.text;
        EXPECT_EQ(search.GetResults().size(), c.found) << c.text;
    }
}
