// A post in flight and "Blog It" in the frame, against a blog service on 127.0.0.1 that answers
// the post slowly (Python's xmlrpc.server, started by run_with_server.py with its port in
// GP_BLOG_TEST_PORT): "Blog It" while the entry is on its way offered the new entry into the
// editor, and the post's end then emptied the editor without a word. The new entry now waits
// for the post's end and is in the editor afterwards.
#include "tests/mainwindow/win/FrameFixture.h"

#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/QuestionGate.h"
#include "framework/win/DialogDriver.h"
#include "resources/BlogIds.h"
#include "resources/CommandIds.h"

#include <Scintilla.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string HostPort() {
    const char* port = std::getenv("GP_BLOG_TEST_PORT");
    return std::string("127.0.0.1:") + (port ? port : "1");
}

BOOL CALLBACK MatchSource(HWND child, LPARAM found) {
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (std::string(name) != "GlimmerpostHtmlSource")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

HWND FindSource(HWND editor) {
    HWND found = nullptr;
    ::EnumChildWindows(editor, MatchSource, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string SourceText(HWND source) {
    const LRESULT length = ::SendMessageA(source, SCI_GETLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(source, SCI_GETTEXT, static_cast<WPARAM>(length) + 1,
                   reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

using FrameFixture::PumpUntil;

class FrameBlogPost : public CFrameFixture {
protected:
    void SetUp() override {
        saved = g_Settings.blogger;
        g_Settings.blogger.tool = "built in";
        g_Settings.blogger.service = "Blogger";
        g_Settings.blogger.host = HostPort();
        g_Settings.blogger.page = "/api/RPC2";
        g_Settings.blogger.user = "slowpost"; // answered three seconds after it arrived
        g_Settings.blogger.password = "secret";
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.blogger = saved;
    }

    CSettings::Blogger saved;
};

TEST_F(FrameBlogPost, BlogItDuringAPostWaitsForThePostsEnd) {
    auto* column = Add<CRssColumn>(1);
    CItemRef item = MakeItem();
    item->SetTitle("Later");
    item->SetLink("http://example.org/later");
    column->SetItems({item});
    column->Recount();
    frame.FeedsTreeView().Refill();
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(item.Get()));

    const std::string title = "Sent now";
    const std::string body = "<p>the entry on its way</p>";
    frame.SendMessage(UWM_BLOGTEXT, reinterpret_cast<WPARAM>(title.c_str()),
                      reinterpret_cast<LPARAM>(body.c_str()));
    const HWND editor = ::FindWindowA("BloggerFrame", nullptr);
    ASSERT_NE(editor, nullptr);
    const HWND source = FindSource(editor);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(SourceText(source), body);

    std::vector<std::string> boxes;
    std::string editorWhilePosting;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        boxes.push_back(d.Caption());
        if (d.Caption() == "Blog Posting") {
            // "Blog It" in the frame while the entry is on its way.
            frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BLOG_ITEM, 0), 0);
            FrameFixture::Pump(200);
            editorWhilePosting = SourceText(source);
            return; // the post ends by itself
        }
        d.Click(IDYES); // "Replace it with the new one?"
    });
    ::SendMessageA(editor, WM_COMMAND, MAKEWPARAM(ID_BLOG_POST, 0), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "Blog Posting");

    // The entry being sent stayed in the editor while it was sent; once it was posted, the
    // editor was emptied and then took the new entry.
    EXPECT_EQ(editorWhilePosting, body);
    const std::string later = "<a href=\"http://example.org/later\">Later</a>";
    EXPECT_TRUE(PumpUntil([&] { return SourceText(source) == later; }, 3000)) << SourceText(source);
    EXPECT_EQ(boxes.size(), 1u); // nothing asked: the posted entry was gone by then
    EXPECT_EQ(CQuestionGate::Pending(), 0);
}

} // namespace
