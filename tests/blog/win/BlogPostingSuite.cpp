// Blog posting against a real peer: Python's xmlrpc.server on 127.0.0.1 (started by
// run_with_server.py with its port in GP_BLOG_TEST_PORT), which records each call as it
// arrived: parameter order, kinds and the decoded text.
#include "blog/BlogPosting.h"
#include "blog/win/BlogTasks.h"
#include "foundation/Charset.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcResponseParser.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTask.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Registry key under HKCU where the outside-editor tests write the InstallPath value. Each test
// deletes it before and right after use, so no case sees a value left by another.
const char kBloggarKey[] = "Software\\VB and VBA Program Settings\\Bloggar";

std::string Base() {
    const char* port = std::getenv("GP_BLOG_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1");
}
// Same address as Base without the scheme, in the form the settings' host field takes alongside a
// separate page.
std::string HostPort() {
    const char* port = std::getenv("GP_BLOG_TEST_PORT");
    return std::string("127.0.0.1:") + (port ? port : "1");
}

// Sends a parameterless XML-RPC call to the service's own /RPC2 path, which the tests use to reset
// and read the record. A body that does not parse counts as a non-fatal failure and returns an
// empty response. EXPECT is used because gtest's ASSERT macros can only stand in functions
// returning void.
XMLRPC::MethodResponse Control(const char* method) {
    HTTP::CMemoryRequest request;
    request.AddHeader("Content-Type", "text/xml");
    request.SetPostData(XMLRPC::MethodCall(method).ToXml());
    request.Download(Base() + "/RPC2");
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    EXPECT_TRUE(parser.ParseString(request.GetBody()));
    return response;
}

// What the service received since the last reset, one text per call.
std::vector<std::string> Received() {
    // test.received answers with an array of strings, one per call, in the order the calls
    // arrived.
    XMLRPC::MethodResponse response = Control("test.received");
    std::vector<std::string> out;
    const XMLRPC::ArrayValue& list = response.GetValue().AsArray();
    for (std::size_t i = 0; i < list.Size(); ++i)
        out.push_back(list.At(i).AsString().GetString());
    return out;
}

// SetUp resets the service's record first, so each test reads only the calls it made itself. It
// then points both endpoints at the service and starts every test on the built-in tool with the
// Blogger service.
class BlogPosting : public ::testing::Test {
protected:
    void SetUp() override {
        Control("test.reset");
        context.settings.tool = "built in";
        context.settings.service = "Blogger";
        context.settings.user = "writer";
        // The password holds <, >, & and "]]>", so a request that carried it unescaped or inside
        // CDATA would not reach the service as these characters. The record shows it decoded,
        // which is why expectations spell it literally.
        context.settings.password = "p<w>&]]>d";
        context.encoding = 1;
        context.bloggerEndpoint = Base() + "/api/RPC2";
        context.journalEndpoint = Base() + "/interface/xmlrpc";
        context.applicationKey = kBloggerApplicationKey;
    }
    // Movable Type takes its address from the host and page settings rather than from an endpoint
    // in the context. Test 193 passes an empty page to leave it without one.
    void UseMovableType(const char* page = "/mt/mt-xmlrpc.cgi") {
        context.settings.service = "Movable Type";
        context.settings.host = HostPort();
        context.settings.page = page;
    }
    // Expected record of the first call every blogger-style publish makes, in the service's
    // "method(kind:value,...)" form.
    std::string GetUsersBlogs() const {
        return std::string("blogger.getUsersBlogs(string:") + kBloggerApplicationKey +
               ",string:" + context.settings.user + ",string:p<w>&]]>d)";
    }

    CBlogPostContext context;
};

TEST_F(BlogPosting, BloggerPostsToItsOwnEndpointWithEveryStringEscaped) {
    // The test expects the UTF-8 entry to pass through unchanged with conversion on.
    context.settings.utf8 = true;
    // The entry is UTF-8, as the editor keeps it.
    ASSERT_TRUE(PublishBlogPost(context, "a <b> & c", "<p>Caf\xC3\xA9 ]]> x</p>", "ignored"));
    EXPECT_TRUE(context.messages.empty());
    // Two calls: the account's blogs, then the post to "blog7", the blog id the service answered.
    // The title rides inside the content as a <title> element, with its text escaped once before
    // the whole string is sent. So the decoded record still shows &lt; and &amp; while the body's
    // ]]> and é arrive as written.
    const std::vector<std::string> expected = {
        GetUsersBlogs(),
        std::string("blogger.newPost(string:") + kBloggerApplicationKey +
            ",string:blog7,string:writer,string:p<w>&]]>d,"
            "string:<p>Caf\xC3\xA9 ]]> x</p><title>a &lt;b&gt; &amp; c</title>,boolean:1)"};
    EXPECT_EQ(expected, Received());
}

TEST_F(BlogPosting, ConfiguredHostAndPageWinAndNoConversionSendsTheTextAsIs) {
    // The context endpoint is made unreachable, so the post succeeding proves the host and page
    // settings were used instead.
    context.bloggerEndpoint = "http://127.0.0.1:1/nothing";
    context.settings.host = HostPort();
    context.settings.page = "/RPC2";
    ASSERT_TRUE(PublishBlogPost(context, "", "plain body", ""));
    const std::vector<std::string> received = Received();
    // getUsersBlogs then newPost; the body must appear in the second one unchanged.
    ASSERT_EQ(2u, received.size());
    EXPECT_NE(std::string::npos, received[1].find(",string:plain body,boolean:1)"));
}

TEST_F(BlogPosting, ServiceDefaultEndpointWhenOnlyHostIsSet) {
    // A host alone, without a page, is ignored. The host points nowhere, so two recorded calls
    // show the context's Blogger endpoint was used.
    context.settings.host = "127.0.0.1:1";
    ASSERT_TRUE(PublishBlogPost(context, "", "b", ""));
    EXPECT_EQ(2u, Received().size());
}

TEST_F(BlogPosting, MovableTypeFilesThePostUnderItsCategory) {
    UseMovableType();
    context.settings.utf8 = true;
    // Reloading looks up the blog, then the category list, and stores each category's id and name
    // from the service's answer.
    ReloadBlogCategories(context);
    ASSERT_EQ(4u, context.categories.size());
    EXPECT_EQ("11", context.categories[0].id);
    EXPECT_EQ("News", context.categories[0].name);
    // Names are kept as the service gave them (UTF-8), as the category box shows them.
    EXPECT_EQ("Caf\xC3\xA9 & <Bar>", context.categories[1].name);
    // Clears the reload's calls so the record below holds only the publish.
    Control("test.reset");

    ASSERT_TRUE(PublishBlogPost(context, "T", "body", "Caf\xC3\xA9 & <Bar>"));
    const std::vector<std::string> received = Received();
    ASSERT_EQ(3u, received.size());
    EXPECT_EQ(GetUsersBlogs(), received[0]);
    EXPECT_EQ(0u, received[1].find("blogger.newPost("));
    // The category name is matched to its id from the loaded list ("12"). "post2" is the id the
    // service answered to blogger.newPost.
    EXPECT_EQ("mt.setPostCategories(string:post2,string:writer,string:p<w>&]]>d,[string:12])",
              received[2]);
    EXPECT_TRUE(context.messages.empty());
}

TEST_F(BlogPosting, MovableTypeCategoryListCall) {
    UseMovableType();
    context.settings.tool = "built in";
    ReloadBlogCategories(context);
    const std::vector<std::string> expected = {
        GetUsersBlogs(), "mt.getCategoryList(string:blog7,string:writer,string:p<w>&]]>d)"};
    EXPECT_EQ(expected, Received());
    // Back on Blogger, a reload leaves the list empty: only Movable Type has categories here.
    context.settings.service = "Blogger";
    ReloadBlogCategories(context);
    EXPECT_TRUE(context.categories.empty());
}

// The entry is on the blog once blogger.newPost has answered: a category that cannot be set
// leaves it published (a second Post would publish it twice), and the user is told which
// category was not set and why.
TEST_F(BlogPosting, CategoryNotSetPublishesAndTellsWhatWasNotSet) {
    UseMovableType();
    ReloadBlogCategories(context);
    struct Case {
        const char* category;
        int textId;
        const char* detail;
        bool filed; // mt.setPostCategories was called
    };
    // "Missing" is not in the loaded list and "NoId" is. Both end as kTextCategoryUnknown without
    // mt.setPostCategories. "Refused" is sent, and the service's fault text follows the category
    // name after a newline in the detail.
    const Case cases[] = {
        {"Missing", kTextCategoryUnknown, "Missing", false},
        {"NoId", kTextCategoryUnknown, "NoId", false},
        {"Refused", kTextCategoryNotSet, "Refused\nCategory 13 is closed", true},
    };
    for (const Case& c : cases) {
        Control("test.reset");
        context.messages.clear();
        // PublishBlogPost still returns true in every case, because blogger.newPost has already
        // answered.
        EXPECT_TRUE(PublishBlogPost(context, "", "body", c.category)) << c.category;
        const std::vector<std::string> received = Received();
        ASSERT_EQ(c.filed ? 3u : 2u, received.size()) << c.category;
        EXPECT_EQ(0u, received[1].find("blogger.newPost(")) << c.category;
        ASSERT_EQ(1u, context.messages.size()) << c.category;
        EXPECT_EQ(c.textId, context.messages[0].textId) << c.category;
        EXPECT_EQ(kTextBlogPostingCaption, context.messages[0].captionId) << c.category;
        EXPECT_EQ(c.detail, context.messages[0].detail) << c.category;
    }
    // Without a category the post simply succeeds.
    context.messages.clear();
    EXPECT_TRUE(PublishBlogPost(context, "", "body", ""));
    EXPECT_TRUE(context.messages.empty());

    // Through the progress dialog: done, and the user reads what was not set.
    std::vector<std::string> shown;
    // The sink takes what PostBlogEntry would show the user, so the test can read it without a
    // window.
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + ": " + text);
    });
    EXPECT_TRUE(PostBlogEntry(nullptr, context, "t", "body", "Missing"));
    SetBlogMessageSink(nullptr);
    ASSERT_EQ(1u, shown.size());
    // The shown text is the caption, then the message, then a blank line before the detail naming
    // the category.
    EXPECT_EQ(0u, shown[0].find("Blog Posting: The entry was published, but without its "
                                "category"))
        << shown[0];
    EXPECT_NE(std::string::npos, shown[0].find("\n\nMissing")) << shown[0];
}

// With neither host nor page there is no address to send to. The failure carries the posting-error
// caption and a non-empty transport text.
TEST_F(BlogPosting, MovableTypeWithoutHostFailsAtTheTransport) {
    UseMovableType("");
    context.settings.host = "";
    EXPECT_FALSE(PublishBlogPost(context, "", "body", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ(kTextPosteventError, context.messages[0].captionId);
    EXPECT_FALSE(context.messages[0].text.empty());
}

// The service picks its answer from the user name: "badlogin" faults getUsersBlogs and "badpost"
// faults newPost. The fault string reaches the message as the service wrote it, < and & included.
TEST_F(BlogPosting, FaultsAndHttpFailuresBecomeMessages) {
    context.settings.user = "badlogin";
    EXPECT_FALSE(PublishBlogPost(context, "", "body", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ("Wrong <login> & password", context.messages[0].text);
    EXPECT_EQ("postevent error", context.messages[0].caption);
    EXPECT_EQ(1u, Received().size()); // no blogger.newPost after the failed login

    context.messages.clear();
    context.settings.user = "badpost";
    EXPECT_FALSE(PublishBlogPost(context, "", "body", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ("Post refused", context.messages[0].text);

    context.messages.clear();
    context.settings.user = "writer";
    context.settings.host = HostPort();
    // Host and page now lead to a path that answers HTTP 500. Its text comes from ErrorCodeToText
    // rather than from the service.
    context.settings.page = "/fail500";
    EXPECT_FALSE(PublishBlogPost(context, "", "body", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ(HTTP::ErrorCodeToText(HTTP::ErrorInternalServer), context.messages[0].text);
}

// LiveJournal posts through journalEndpoint in one call with a struct, and the category ("x")
// plays no part.
TEST_F(BlogPosting, JournalPostevent) {
    context.settings.service = "LiveJournal";
    // Host and page settings play no part.
    context.settings.host = "127.0.0.1:1";
    context.settings.page = "/nothing";
    // The clock is read before posting. Only year and month are compared to it, since day, hour
    // and minute may roll over before the call is built; for those only their presence is checked.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(PublishBlogPost(context, "1 < 2", "<p>Journal ]]> entry</p>", "x"));
    const std::vector<std::string> received = Received();
    ASSERT_EQ(1u, received.size());
    const std::string& call = received[0];
    EXPECT_EQ(0u, call.find("LJ.XMLRPC.postevent({"));
    for (const char* member : {"username=string:writer", "password=string:p<w>&]]>d",
                               "event=string:<p>Journal ]]> entry</p>", "subject=string:1 &lt; 2",
                               "lineendings=string:pc"})
        EXPECT_NE(std::string::npos, call.find(member)) << member << " in " << call;
    std::tm local{};
    // MSVC's localtime_s takes the tm first and the time second.
    localtime_s(&local, &before);
    EXPECT_NE(std::string::npos, call.find("year=int:" + std::to_string(local.tm_year + 1900)));
    EXPECT_NE(std::string::npos, call.find("mon=int:" + std::to_string(local.tm_mon + 1)));
    EXPECT_NE(std::string::npos, call.find("day=int:"));
    EXPECT_NE(std::string::npos, call.find("hour=int:"));
    EXPECT_NE(std::string::npos, call.find("min=int:"));

    Control("test.reset");
    ASSERT_TRUE(PublishBlogPost(context, "", "b", ""));
    // An empty title still sends a subject member, empty and followed by the next member's comma.
    EXPECT_NE(std::string::npos, Received()[0].find("subject=string:,"));
}

// A fault's own text reaches the user. An HTTP failure instead gets the journal's fixed failure
// text (kTextJournalFailed) under the plain error caption.
TEST_F(BlogPosting, JournalFailures) {
    context.settings.service = "LiveJournal";
    context.settings.user = "badpost";
    EXPECT_FALSE(PublishBlogPost(context, "", "b", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ("Invalid <password>", context.messages[0].text);
    EXPECT_EQ(kTextPosteventError, context.messages[0].captionId);

    context.messages.clear();
    context.journalEndpoint = Base() + "/fail500";
    EXPECT_FALSE(PublishBlogPost(context, "", "b", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ("LiveJournal Posting  failed", context.messages[0].text);
    EXPECT_EQ(kTextJournalFailed, context.messages[0].textId);
    EXPECT_EQ(kTextError, context.messages[0].captionId);
}

// The request bodies as the service received them since the last reset.
std::vector<std::string> RawBodies() {
    XMLRPC::MethodResponse response = Control("test.raw");
    std::vector<std::string> out;
    const XMLRPC::ArrayValue& list = response.GetValue().AsArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string hex = list.At(i).AsString().GetString();
        std::string bytes;
        for (std::size_t j = 0; j + 1 < hex.size(); j += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(j, 2), nullptr, 16));
        out.push_back(bytes);
    }
    return out;
}

// A request the service can read: UTF-8 throughout, nothing XML cannot carry.
void ExpectWellFormedText(const std::string& body) {
    EXPECT_TRUE(IsValidUtf8(body)) << body;
    for (char c : body)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
            << static_cast<int>(c) << " in " << body;
}

// The account, the title and the body are typed in the code page (Windows-1252 here): every
// service gets them in UTF-8, with "Convert to utf-8" on or off, and the service reads them
// letter for letter. CR reaches the journal as a character reference, so "pc" line ends stay.
TEST_F(BlogPosting, NonAsciiAccountTitleAndBodyReachEveryServiceAsWritten) {
    // Each service runs with conversion on and off: six runs in all.
    struct Case {
        const char* service;
        bool utf8;
    };
    const Case cases[] = {{"Blogger", true},       {"Blogger", false},    {"Movable Type", true},
                          {"Movable Type", false}, {"LiveJournal", true}, {"LiveJournal", false}};
    for (const Case& c : cases) {
        // A fresh context and a second SetUp start each run from the fixture's defaults, and also
        // reset the service's record.
        context = CBlogPostContext();
        SetUp();
        if (std::string(c.service) == "Movable Type")
            UseMovableType();
        context.settings.service = c.service;
        context.settings.utf8 = c.utf8;
        // Typed in the code page: 0xF6 must arrive as C3 B6. The password's 0x80, the euro sign in
        // Windows-1252, must arrive as E2 82 AC.
        context.settings.user = "J\xF6rg";
        context.settings.password = "p\xE4ss\x80";
        const std::string what = std::string(c.service) + (c.utf8 ? " utf-8" : " code page");
        // The account as typed in the settings (the system's code page), the entry as the
        // editor keeps it (UTF-8).
        ASSERT_TRUE(PublishBlogPost(context, "Caf\xC3\xA9",
                                    "<p>Cr\xC3\xA8me\r\nbr\xC3\xBBl\xC3\xA9"
                                    "e\r</p>",
                                    ""))
            << what << (context.messages.empty() ? "" : " " + context.messages[0].text);
        EXPECT_TRUE(context.messages.empty()) << what;
        const std::vector<std::string> received = Received();
        ASSERT_FALSE(received.empty()) << what;
        // Every call of the run carries the account, whichever service made it.
        for (const std::string& call : received) {
            EXPECT_NE(std::string::npos, call.find("string:J\xC3\xB6rg")) << what << " " << call;
            EXPECT_NE(std::string::npos, call.find("string:p\xC3\xA4ss\xE2\x82\xAC"))
                << what << " " << call;
        }
        const std::string& post = received.back();
        EXPECT_NE(std::string::npos, post.find("Cr\xC3\xA8me")) << what << " " << post;
        EXPECT_NE(std::string::npos, post.find("br\xC3\xBBl\xC3\xA9"
                                               "e"))
            << what << " " << post;
        EXPECT_NE(std::string::npos, post.find("Caf\xC3\xA9")) << what << " " << post;
        const std::vector<std::string> bodies = RawBodies();
        ASSERT_EQ(received.size(), bodies.size()) << what;
        for (const std::string& body : bodies)
            ExpectWellFormedText(body);
        // In the last raw body each CR is sent as &#13; beside a plain LF, and the body's markup
        // travels escaped, so "</p>" appears as &lt;/p&gt;.
        EXPECT_NE(std::string::npos, bodies.back().find("Cr\xC3\xA8me&#13;\nbr\xC3\xBBl\xC3\xA9"
                                                        "e&#13;&lt;/p&gt;"))
            << what << " " << bodies.back();
    }
}

// An unknown service fails before any call is sent.
TEST_F(BlogPosting, UnknownServiceFails) {
    context.settings.service = "Other";
    EXPECT_FALSE(PublishBlogPost(context, "", "b", ""));
    EXPECT_TRUE(Received().empty());
}

// The posting task in its progress dialog: the fault is shown once the dialog has ended.
// (A quick task may end its dialog before a driver would see it, so none is used here.)
TEST_F(BlogPosting, ProgressDialogThenTheFaultAsAMessage) {
    std::vector<std::string> shown;
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        // The progress dialog, found by its title, must already be gone when the message is shown.
        EXPECT_EQ(nullptr, ::FindWindowA(nullptr, "Blog Posting"));
        shown.push_back(caption + ": " + text);
    });
    context.settings.user = "badlogin";
    EXPECT_FALSE(PostBlogEntry(nullptr, context, "t", "body", ""));
    EXPECT_EQ(std::vector<std::string>{"postevent error: Wrong <login> & password"}, shown);

    context.settings.user = "writer";
    shown.clear();
    EXPECT_TRUE(PostBlogEntry(nullptr, context, "t", "body", ""));
    EXPECT_TRUE(shown.empty());
    SetBlogMessageSink(nullptr);
}

TEST_F(BlogPosting, CategoriesReloadedIntoTheProgramsList) {
    UseMovableType();
    // The program-wide list is filled, not context.categories. It is cleared first so the four
    // entries can only come from this reload.
    GetBlogCategories().clear();
    ReloadCategoriesWithProgress(nullptr, context);
    ASSERT_EQ(4u, GetBlogCategories().size());
    EXPECT_EQ("News", GetBlogCategories()[0].name);
}

TEST_F(BlogPosting, AccountWithoutBlogsSaysSo) {
    // The service answers getUsersBlogs for "noblogs" with no blogs, so newPost is never sent and
    // kTextNoBlogs is reported.
    context.settings.user = "noblogs";
    EXPECT_FALSE(PublishBlogPost(context, "", "body", ""));
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ(kTextNoBlogs, context.messages[0].textId);
    EXPECT_EQ("This account has no blogs: there is nowhere to post the entry.",
              context.messages[0].text);
    EXPECT_EQ(1u, Received().size()); // nothing posted

    // The category list of such an account says the same.
    UseMovableType();
    context.messages.clear();
    ReloadBlogCategories(context);
    EXPECT_TRUE(context.categories.empty());
    ASSERT_EQ(1u, context.messages.size());
    EXPECT_EQ(kTextNoBlogs, context.messages[0].textId);
}

// Cancel in "Blog Posting" against a service that is slow to answer: pressed while the
// account is looked up, the entry is never sent; pressed while the entry is on its way, the
// user is told that it was sent. Either way the editor keeps it (the result is false).
TEST_F(BlogPosting, CancelEitherStopsThePostOrTellsThatItWasSent) {
    struct Case {
        const char* user;
        const char* cancelAfter; // the call the service has received when Cancel is pressed
        bool told;
        std::size_t calls; // once the abandoned task has ended
    };
    // "slowlogin" is cancelled while getUsersBlogs is pending, so newPost never follows.
    // "slowpost" is cancelled after newPost reached the service, which the user is told.
    const Case cases[] = {
        {"slowlogin", "blogger.getUsersBlogs(", false, 1},
        {"slowpost", "blogger.newPost(", true, 2},
    };
    for (const Case& c : cases) {
        Control("test.reset");
        context.settings.user = c.user;
        std::vector<std::string> shown;
        SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
            shown.push_back(caption + ": " + text);
        });
        bool cancelled = false;
        // The driver handles only the "Blog Posting" dialog. It polls the record up to 400 times,
        // 20 ms apart (about 8 s), until the awaited call has arrived. It presses Cancel even if
        // the call never came, so the dialog still ends and the cancelled check fails instead.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            if (d.Caption() != "Blog Posting")
                return;
            for (int i = 0; i < 400 && !cancelled; ++i) {
                for (const std::string& call : Received())
                    cancelled = cancelled || call.find(c.cancelAfter) == 0;
                if (!cancelled)
                    Sleep(20);
            }
            d.Click(IDCANCEL);
        });
        EXPECT_FALSE(PostBlogEntry(nullptr, context, "t", "body", "")) << c.user;
        EXPECT_TRUE(cancelled) << c.user;
        // The abandoned task keeps running after Cancel. The test waits for it to end before
        // removing the sink and counting calls, so late calls and messages are included.
        ASSERT_TRUE(CDialogTask::WaitForAbandoned(20000)) << c.user;
        SetBlogMessageSink(nullptr);
        if (c.told) {
            ASSERT_EQ(1u, shown.size()) << c.user;
            EXPECT_EQ("Blog Posting: The entry had already been sent when Posting was "
                      "cancelled, so the blog may publish it. It stays in the editor.",
                      shown[0]);
        } else {
            EXPECT_TRUE(shown.empty()) << c.user << " " << (shown.empty() ? "" : shown[0]);
        }
        const std::vector<std::string> received = Received();
        // slowlogin ends with just getUsersBlogs and slowpost with both calls.
        EXPECT_EQ(c.calls, received.size()) << c.user;
        if (!c.told) {
            for (const std::string& call : received)
                EXPECT_EQ(std::string::npos, call.find("blogger.newPost")) << call;
        }
    }
}

// The outside editor: not installed, its folder not writable, the program not startable.
// Each is a failure with its message (the editor keeps the entry), never a success.
TEST_F(BlogPosting, OutsideEditorFailuresAreReported) {
    TestSupport::TempDir dir; // holds no wbloggar.exe
    struct Case {
        const char* what;
        std::string installPath; // empty: no registry value
        int textId;
    };
    // An empty path writes no registry value. The next path names a folder that does not exist,
    // and the last names an existing folder without the program.
    const Case cases[] = {
        {"not installed", "", kTextToolMissing},
        {"folder missing", dir.File("no-such-folder"), kTextToolNotWritten},
        {"program missing", dir.Path(), kTextToolNotStarted},
    };
    context.settings.tool = "w.Bloggar";
    for (const Case& c : cases) {
        // Clears any value left by the previous case before this one is set up.
        RegDeleteKeyA(HKEY_CURRENT_USER, kBloggarKey);
        if (!c.installPath.empty()) {
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kBloggarKey, 0, nullptr, 0,
                                                     KEY_WRITE, nullptr, &key, nullptr));
            RegSetValueExA(key, "InstallPath", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(c.installPath.c_str()),
                           static_cast<DWORD>(c.installPath.size() + 1));
            RegCloseKey(key);
        }
        context.messages.clear();
        const bool handed = PublishBlogPost(context, "T", "body", "");
        // Removed straight after the call, before any assertion can end the test and leave it
        // behind.
        RegDeleteKeyA(HKEY_CURRENT_USER, kBloggarKey);
        EXPECT_FALSE(handed) << c.what;
        ASSERT_EQ(1u, context.messages.size()) << c.what;
        EXPECT_EQ(c.textId, context.messages[0].textId) << c.what;
        EXPECT_EQ(kTextError, context.messages[0].captionId) << c.what;
    }
    // Through the progress dialog the failure is shown and reported as one.
    context.messages.clear();
    std::vector<std::string> shown;
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + ": " + text);
    });
    // The key was deleted after the last case, so both calls meet "not installed".
    // HandToOutsideBlogTool shows the message too, giving two identical lines.
    EXPECT_FALSE(PostBlogEntry(nullptr, context, "T", "body", ""));
    EXPECT_FALSE(HandToOutsideBlogTool(nullptr, "T", "body"));
    SetBlogMessageSink(nullptr);
    const std::vector<std::string> expected(
        2, "error: w.Bloggar is not installed: the entry could not be handed to it.");
    EXPECT_EQ(expected, shown);
}

// Last: starting the stand-in program leaves the shell busy for a while.
TEST_F(BlogPosting, OutsideEditorGetsThePostFile) {
    // With no install path the handoff fails first. Then the stub program is copied in as
    // wbloggar.exe and its folder registered.
    RegDeleteKeyA(HKEY_CURRENT_USER, kBloggarKey);
    context.settings.tool = "w.Bloggar";
    EXPECT_FALSE(PublishBlogPost(context, "T", "body", ""));

    TestSupport::TempDir dir;
    ASSERT_TRUE(CopyFileA(GP_BLOGGAR_STUB, dir.File("wbloggar.exe").c_str(), FALSE));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kBloggarKey, 0, nullptr, 0,
                                             KEY_WRITE, nullptr, &key, nullptr));
    RegSetValueExA(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.Path().c_str()),
                   static_cast<DWORD>(dir.Path().size() + 1));
    RegCloseKey(key);

    const bool handed = PublishBlogPost(context, "T <1>", "<p>body</p>", "");
    RegDeleteKeyA(HKEY_CURRENT_USER, kBloggarKey);
    ASSERT_TRUE(handed);
    // The post file holds the title element, unescaped, followed by the body.
    EXPECT_EQ("<title>T <1></title><p>body</p>", TestSupport::ReadFile(dir.File("temp.post")));
    std::string args;
    // The stub writes args.txt on its own time, so the test polls up to 600 times, 50 ms apart (30
    // s).
    for (int i = 0; i < 600 && args.empty(); ++i) {
        args = TestSupport::ReadFile(dir.File("args.txt"));
        if (args.empty())
            Sleep(50);
    }
    // The program must receive the post file's path with every '/' turned into '\\'.
    std::string expected = dir.File("temp.post");
    for (char& ch : expected)
        if (ch == '/')
            ch = '\\';
    EXPECT_EQ(expected, args);
    // Handing to the outside editor makes no XML-RPC call.
    EXPECT_TRUE(Received().empty());
}

} // namespace
