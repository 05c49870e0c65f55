// Replies sent to the loopback HTTP server (http_test_server.py, port in GP_HTTP_TEST_PORT):
// the reply item arrives as the POST body, and a failure comes back as text.
#include "blog/ReplyItem.h"
#include "blog/win/BlogTasks.h"
#include "columns/FeedItem.h"
#include "dialogs/win/PostReplyDialog.h"
#include "framework/win/DialogDriver.h"
#include "resources/MoreDialogIds.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Url(const std::string& path) {
    const char* port = std::getenv("GP_HTTP_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1") + path;
}

std::string TakeLog() {
    HTTP::CMemoryRequest request;
    request.Download(Url("/log?clear=1"));
    return request.GetBody();
}

TEST(ReplyServer, ReplyItemIsPosted) {
    TakeLog();
    const std::string reply =
        BuildReplyItem("T & U", ReplyFields{"Ann", "a@x", "http://x/", "1 < 2"});
    EXPECT_EQ("", SendReplyRequest(Url("/status?code=200"), reply));
    const std::string log = TakeLog();
    EXPECT_EQ(0u, log.find("POST /status?code=200\n")) << log;
    EXPECT_NE(std::string::npos, log.find("\n\n" + reply + "\n")) << log;
}

TEST(ReplyServer, FailuresAreReported) {
    const std::string reply = BuildReplyItem("", ReplyFields{"", "", "", "c"});
    for (const char* path : {"/status?code=500", "/status?code=404", "/status?code=403"})
        EXPECT_NE("", SendReplyRequest(Url(path), reply)) << path;
    EXPECT_NE("", SendReplyRequest("http://127.0.0.1:1/", reply));
    EXPECT_EQ("", SendReplyRequest(Url("/status?code=204"), reply));
}

// The whole reply: the dialog, the progress, the request, and a failure told to the user.
TEST(ReplyServer, PostReplyToItem) {
    CFeedItem item;
    item.SetTitle("Item <one>");
    EXPECT_EQ(0, PostReplyToItem(nullptr, item)); // no comment-post address: nothing

    item.SetReply(Url("/status?code=200"));
    TakeLog();
    std::vector<std::string> captions;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        captions.push_back(d.Caption());
        if (d.Caption() == "Post Reply") {
            d.SetText(IDC_POST_REPLY_NAME, "Ann & Co");
            d.SetText(IDC_POST_REPLY_EMAIL, "ann@x");
            d.SetText(IDC_POST_REPLY_COMMENT, "1 < 2");
            d.Click(IDOK);
        }
    });
    std::vector<std::string> shown;
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + ": " + text);
    });
    EXPECT_EQ(1, PostReplyToItem(nullptr, item));
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ("Post Reply", captions[0]);
    EXPECT_NE(std::string::npos,
              TakeLog().find("<item><title>RE: Item &lt;one&gt;</title><author>ann@x</author>"
                             "<dc:creator>Ann &amp; Co</dc:creator>"
                             "<description>1 &lt; 2</description></item>"));

    captions.clear();
    item.SetReply(Url("/status?code=500"));
    EXPECT_EQ(2, PostReplyToItem(nullptr, item));
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ("Post Reply", captions[0]);
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find(HTTP::ErrorCodeToText(HTTP::ErrorInternalServer)))
        << shown[0];
    SetBlogMessageSink(nullptr);
}

// A comment that could not be sent is offered again by the next Post Reply (even one that is
// cancelled keeps it for later); once a reply went out, the next one starts empty.
TEST(ReplyServer, UnsentCommentIsOfferedAgain) {
    CFeedItem item;
    item.SetTitle("Item");
    CPostReplyDialog::UnsentComment().clear(); // whatever an earlier test left
    std::vector<std::string> offered;
    std::string comment = "A long answer, typed once";
    int button = IDOK;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.Caption() != "Post Reply")
            return;
        offered.push_back(d.Text(IDC_POST_REPLY_COMMENT));
        if (button == IDOK && offered.back().empty())
            d.SetText(IDC_POST_REPLY_COMMENT, comment);
        d.Click(button);
    });
    SetBlogMessageSink([](const std::string&, const std::string&) {});
    item.SetReply(Url("/status?code=500"));
    EXPECT_EQ(2, PostReplyToItem(nullptr, item));
    button = IDCANCEL;
    EXPECT_EQ(0, PostReplyToItem(nullptr, item));
    button = IDOK;
    item.SetReply(Url("/status?code=200"));
    TakeLog();
    EXPECT_EQ(1, PostReplyToItem(nullptr, item));
    EXPECT_NE(std::string::npos, TakeLog().find("<description>" + comment + "</description>"));
    button = IDCANCEL;
    EXPECT_EQ(0, PostReplyToItem(nullptr, item));
    SetBlogMessageSink(nullptr);
    const std::vector<std::string> expected = {"", comment, comment, ""};
    EXPECT_EQ(expected, offered);
}

} // namespace
