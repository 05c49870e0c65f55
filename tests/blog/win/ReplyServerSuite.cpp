// Replies sent to the loopback HTTP server (http_test_server.py, port in GP_HTTP_TEST_PORT):
// the reply item arrives as the POST body, and a failure comes back as text.
#include "blog/ReplyItem.h"
#include "blog/win/BlogTasks.h"
#include "columns/FeedItem.h"
#include "columns/Settings.h"
#include "dialogs/win/PostReplyDialog.h"
#include "foundation/Charset.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTask.h"
#include "resources/MoreDialogIds.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
              TakeLog().find("<item xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                             "<title>RE: Item &lt;one&gt;</title><author>ann@x</author>"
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
    CPostReplyDialog::ForgetUnsentComments(); // whatever an earlier test left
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

namespace {

// The server's records so far, left in place.
std::string PeekLog() {
    HTTP::CMemoryRequest request;
    request.Download(Url("/log"));
    return request.GetBody();
}

// What the next "Post Reply" offers, answered with `button` (and `comment` typed when OK).
struct ReplyDialogScript {
    std::vector<std::string> offered;
    std::string comment;
    int button = IDOK;
    // Cancel on the progress dialog once the request has reached the server.
    bool cancelWhenSent = false;
    bool cancelled = false;

    void operator()(CDialogDriver::Dialog& d) {
        if (d.Caption() == "Post Reply") {
            offered.push_back(d.Text(IDC_POST_REPLY_COMMENT));
            if (button == IDOK)
                d.SetText(IDC_POST_REPLY_COMMENT, comment);
            d.Click(button);
        } else if (d.Caption() == "Posting Reply" && cancelWhenSent) {
            for (int i = 0; i < 400 && !cancelled; ++i) {
                cancelled = PeekLog().find("POST /slow") != std::string::npos;
                if (!cancelled)
                    Sleep(20);
            }
            d.Click(IDCANCEL);
        }
    }
};

void Fill(CFeedItem& item, const std::string& title, const std::string& link,
          const std::string& reply) {
    item.SetTitle(title);
    item.SetLink(link);
    item.SetReply(reply);
}

} // namespace

// A comment that did not go out stays with the item it was written for: another item (of
// another blog) starts empty, the first one gets it back.
TEST(ReplyServer, UnsentCommentStaysWithItsItem) {
    CPostReplyDialog::ForgetUnsentComments();
    CFeedItem first;
    CFeedItem other;
    Fill(first, "First", "http://one.example/1", Url("/status?code=500"));
    Fill(other, "Other", "http://two.example/9", Url("/status?code=200"));
    ReplyDialogScript script;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) { script(d); });
    SetBlogMessageSink([](const std::string&, const std::string&) {});
    script.comment = "Written for the first item";
    EXPECT_EQ(2, PostReplyToItem(nullptr, first));
    script.button = IDCANCEL;
    EXPECT_EQ(0, PostReplyToItem(nullptr, other));
    EXPECT_EQ(0, PostReplyToItem(nullptr, first));
    SetBlogMessageSink(nullptr);
    const std::vector<std::string> expected = {"", "", "Written for the first item"};
    EXPECT_EQ(expected, script.offered);
}

// Cancel while the reply is on its way: the user is told it has gone, and it is not offered
// again (sending it again would post it twice), neither to its own item nor to another.
TEST(ReplyServer, CancelMidSendTellsItWentAndKeepsNothing) {
    CPostReplyDialog::ForgetUnsentComments();
    CFeedItem slow;
    CFeedItem other;
    Fill(slow, "Slow", "http://one.example/2", Url("/slow?delay=3"));
    Fill(other, "Other", "http://two.example/3", Url("/status?code=200"));
    TakeLog();
    ReplyDialogScript script;
    script.comment = "Sent once only";
    script.cancelWhenSent = true;
    std::vector<std::string> shown;
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + ": " + text);
    });
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) { script(d); });
        EXPECT_EQ(1, PostReplyToItem(nullptr, slow));
        EXPECT_TRUE(script.cancelled);
        ASSERT_TRUE(CDialogTask::WaitForAbandoned(20000));
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ("Posting Reply: The reply had already been sent when Posting was cancelled, "
                  "so it may be published. Its comment is offered again only if the sending "
                  "fails.",
                  shown[0]);

        script.cancelWhenSent = false;
        script.button = IDCANCEL;
        EXPECT_EQ(0, PostReplyToItem(nullptr, other));
        EXPECT_EQ(0, PostReplyToItem(nullptr, slow));
    }
    SetBlogMessageSink(nullptr);
    const std::vector<std::string> expected = {"", "", ""};
    EXPECT_EQ(expected, script.offered);
    // The comment reached the server once.
    const std::string log = TakeLog();
    EXPECT_EQ(log.find("Sent once only"), log.rfind("Sent once only")) << log;
    EXPECT_NE(std::string::npos, log.find("Sent once only")) << log;
}

// Cancel while the reply is on its way, and the send then ends: a failure gives the comment
// back to its own item (and to no other), a success offers nothing again.
TEST(ReplyServer, CancelMidSendKeepsTheCommentOnlyWhenTheSendFails) {
    const struct {
        const char* path;
        const char* offeredAgain;
    } cases[] = {
        {"/slow?delay=3&code=500", "Refused after Cancel"},
        {"/slow?delay=3&code=200", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CPostReplyDialog::ForgetUnsentComments();
        CFeedItem slow;
        CFeedItem other;
        Fill(slow, std::string("Slow ") + c.path, "http://one.example/5", Url(c.path));
        Fill(other, "Other", "http://two.example/6", Url("/status?code=200"));
        TakeLog();
        ReplyDialogScript script;
        script.comment = "Refused after Cancel";
        script.cancelWhenSent = true;
        SetBlogMessageSink([](const std::string&, const std::string&) {});
        {
            CDialogDriver driver([&](CDialogDriver::Dialog& d) { script(d); });
            EXPECT_EQ(1, PostReplyToItem(nullptr, slow));
            EXPECT_TRUE(script.cancelled);
            ASSERT_TRUE(CDialogTask::WaitForAbandoned(20000));
            script.cancelWhenSent = false;
            script.button = IDCANCEL;
            EXPECT_EQ(0, PostReplyToItem(nullptr, other));
            EXPECT_EQ(0, PostReplyToItem(nullptr, slow));
            EXPECT_EQ(0, PostReplyToItem(nullptr, slow));
        }
        SetBlogMessageSink(nullptr);
        const std::vector<std::string> expected = {"", "", c.offeredAgain, c.offeredAgain};
        EXPECT_EQ(expected, script.offered);
    }
}

// The reply is an XML item without a declaration: its letters go out in UTF-8, whatever the
// code page they were typed in.
TEST(ReplyServer, ReplyGoesOutInUtf8) {
    CPostReplyDialog::ForgetUnsentComments();
    const int encoding = g_Settings.encoding;
    g_Settings.encoding = CharsetCp1252;
    CFeedItem item;
    Fill(item,
         "Cr\xE8me br\xFBl\xE9"
         "e",
         "http://one.example/4", Url("/status?code=200"));
    TakeLog();
    ReplyDialogScript script;
    script.comment = "D\xE9j\xE0 vu \x96 na\xEFve";
    CDialogDriver driver([&](CDialogDriver::Dialog& d) { script(d); });
    EXPECT_EQ(1, PostReplyToItem(nullptr, item));
    g_Settings.encoding = encoding;
    const std::string log = TakeLog();
    EXPECT_NE(std::string::npos, log.find("<title>RE: Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                          "e</title>"))
        << log;
    EXPECT_NE(std::string::npos,
              log.find("<description>D\xC3\xA9j\xC3\xA0 vu \xE2\x80\x93 na\xC3\xAFve"
                       "</description></item>"))
        << log;
}

namespace {

// Under every encoding setting the reply arrives as UTF-8: the item's title from the code page
// it is shown in, the dialog's fields from the system's (Windows-1252 here), whatever the
// setting names.
TEST(ReplyServer, EveryEncodingSendsWhatWasShownAndTyped) {
    ASSERT_EQ(CharsetCp1252, GetSystemCharsetKind());
    const struct Case {
        int encoding;
        std::string title;     // in the display code page
        std::string titleUtf8; // what the service must read
    } cases[] = {
        {0, "Caf\xE9", "Caf\xC3\xA9"},
        {1, "Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {2, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {3, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {5,
         "\xA3\xF3"
         "d\x9F",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {8, "\xC0\xFEuolas", "\xC4\x84\xC5\xBEuolas"},
        {9, "\xC7", "\xD8\xA7"},
    };
    const int savedEncoding = g_Settings.encoding;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.Caption() != "Post Reply")
            return;
        d.SetText(IDC_POST_REPLY_NAME, "Zo\xE9");
        d.SetText(IDC_POST_REPLY_EMAIL, "zoe@x");
        d.SetText(IDC_POST_REPLY_COMMENT, "Caf\xE9 \x80 & more");
        d.Click(IDOK);
    });
    SetBlogMessageSink([](const std::string&, const std::string&) {});
    for (const Case& c : cases) {
        g_Settings.encoding = c.encoding;
        CFeedItem item;
        item.SetTitle(c.title);
        item.SetReply(Url("/status?code=200"));
        TakeLog();
        EXPECT_EQ(1, PostReplyToItem(nullptr, item)) << c.encoding;
        const std::string log = TakeLog();
        EXPECT_NE(std::string::npos,
                  log.find("<item xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><title>RE: " +
                           c.titleUtf8 +
                           "</title><author>zoe@x</author><dc:creator>Zo\xC3\xA9</dc:creator>"
                           "<description>Caf\xC3\xA9 \xE2\x82\xAC &amp; more</description></item>"))
            << c.encoding << "\n"
            << log;
    }
    SetBlogMessageSink(nullptr);
    g_Settings.encoding = savedEncoding;
}

} // namespace
