// The blog editor from the main frame: "Blogger" shows and hides it, a text sent to the frame
// opens it with that text, its placement goes into the settings when it hides, and the
// frame's editor shortcuts run in it only while it has the focus.
#include "FrameFixture.h"

#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/Settings.h"
#include "framework/win/DialogDriver.h"
#include "mainwindow/win/WindowPlacement.h"
#include "resources/BlogIds.h"

#include <Scintilla.h>

#include <string>

namespace {

struct ChildSearch {
    const char* className; // or by id
    int id;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    const bool match = search->className ? std::string(name) == search->className
                                         : ::GetDlgCtrlID(child) == search->id;
    if (!match)
        return TRUE;
    search->found = child;
    return FALSE;
}

HWND FindChildByClass(HWND parent, const char* className) {
    ChildSearch search = {className, 0, nullptr};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindChildById(HWND parent, int id) {
    ChildSearch search = {nullptr, id, nullptr};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every child text of a message box, joined.
std::string BoxText(CDialogDriver::Dialog& d) {
    std::string all;
    for (HWND c = ::GetWindow(d.Hwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char text[512] = {};
        ::GetWindowTextA(c, text, sizeof text);
        all += std::string(text) + "|";
    }
    return all;
}

std::string SourceText(HWND source) {
    const LRESULT length = ::SendMessageA(source, SCI_GETLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(source, SCI_GETTEXT, static_cast<WPARAM>(length) + 1,
                   reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class FrameBlog : public CFrameFixture {
protected:
    void SetUp() override {
        saved = g_Settings.blogger;
        savedPlacement = g_Settings.bloggerPlacement;
        CFrameFixture::SetUp();
    }
    void TearDown() override {
        CFrameFixture::TearDown();
        g_Settings.blogger = saved;
        g_Settings.bloggerPlacement = savedPlacement;
    }
    void Command(int id) { frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    static HWND Editor() { return ::FindWindowA("BloggerFrame", nullptr); }

    CSettings::Blogger saved;
    std::string savedPlacement;
};

TEST_F(FrameBlog, BloggerShowsAndHidesTheEditorKeepingItsPlace) {
    EXPECT_EQ(nullptr, Editor()); // made on first use
    Command(ID_TOOLS_BLOGGER);
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(::IsWindowVisible(editor));
    ::SetWindowPos(editor, nullptr, 140, 120, 600, 420, SWP_NOZORDER | SWP_NOACTIVATE);

    Command(ID_TOOLS_BLOGGER);
    EXPECT_EQ(editor, Editor()); // hidden, not destroyed
    EXPECT_FALSE(::IsWindowVisible(editor));
    WINDOWPLACEMENT stored = {};
    ASSERT_TRUE(WindowPlacementFromString(g_Settings.bloggerPlacement, stored));
    EXPECT_EQ(140, stored.rcNormalPosition.left);
    EXPECT_EQ(120, stored.rcNormalPosition.top);

    // The close box hides it too; "Blogger" brings it back where it was.
    Command(ID_TOOLS_BLOGGER);
    ::SendMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindowVisible(editor));
    Command(ID_TOOLS_BLOGGER);
    RECT rc = {};
    ::GetWindowRect(editor, &rc);
    EXPECT_EQ(140, rc.left);
    EXPECT_EQ(120, rc.top);
    EXPECT_EQ(740, rc.right);
    EXPECT_EQ(540, rc.bottom);
}

TEST_F(FrameBlog, ATextSentToTheFrameOpensInTheEditor) {
    g_Settings.blogger.tool = "built in";
    const std::string title = "Seen today";
    const std::string body = "<a href=\"http://example.org/\">a page</a>";
    frame.SendMessage(UWM_BLOGTEXT, reinterpret_cast<WPARAM>(title.c_str()),
                      reinterpret_cast<LPARAM>(body.c_str()));
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(::IsWindowVisible(editor));
    HWND source = FindChildByClass(editor, "GlimmerpostHtmlSource");
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(body, SourceText(source));
    char text[64] = {};
    ::GetWindowTextA(FindChildById(editor, IDC_BLOG_TITLE), text, sizeof text);
    EXPECT_EQ(title, text);

    // Another tool named in the settings: the text goes to it, not into the editor. Here
    // that tool is not installed: the user is told so.
    ::SendMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    g_Settings.blogger.tool = "w.Bloggar";
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Bloggar");
    const std::string other = "<p>other</p>";
    std::vector<std::string> boxes;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            boxes.push_back(d.Caption() + ":" + BoxText(d));
            d.Click(IDOK);
        });
        frame.SendMessage(UWM_BLOGTEXT, reinterpret_cast<WPARAM>(title.c_str()),
                          reinterpret_cast<LPARAM>(other.c_str()));
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("error:")) << boxes[0];
    EXPECT_NE(std::string::npos,
              boxes[0].find("w.Bloggar is not installed: the entry could not be handed to it."))
        << boxes[0];
    EXPECT_FALSE(::IsWindowVisible(editor));
    EXPECT_EQ(body, SourceText(source));
}

// "Blog It" into an editor that holds an entry not yet posted asks first: No keeps that
// entry, Yes replaces it. The same entry again, or an empty editor, is not asked about.
TEST_F(FrameBlog, BlogItAsksBeforeReplacingAnUnsentEntry) {
    g_Settings.blogger.tool = "built in";
    auto* column = Add<CRssColumn>(1);
    CItemRef first = MakeItem();
    first->SetTitle("First");
    first->SetLink("http://example.org/1");
    CItemRef second = MakeItem();
    second->SetTitle("Second");
    second->SetLink("http://example.org/2");
    column->SetItems({first, second});
    column->Recount();
    frame.FeedsTreeView().Refill();
    const auto blogIt = [&](const CItemRef& item) {
        frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(column),
                          reinterpret_cast<LPARAM>(item.Get()));
        Command(ID_BLOG_ITEM);
    };
    std::vector<std::string> boxes;
    int answer = IDNO;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        boxes.push_back(d.Caption() + ":" + BoxText(d));
        d.Click(answer);
    });
    const std::string firstBody = "<a href=\"http://example.org/1\">First</a>";
    const std::string secondBody = "<a href=\"http://example.org/2\">Second</a>";
    blogIt(first); // an empty editor: no question
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    HWND source = FindChildByClass(editor, "GlimmerpostHtmlSource");
    ASSERT_NE(nullptr, source);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(firstBody, SourceText(source));
    blogIt(first); // the same entry again
    EXPECT_TRUE(boxes.empty());

    blogIt(second);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos,
              boxes[0].find("The blog editor holds an entry that has not been posted."))
        << boxes[0];
    EXPECT_NE(std::string::npos, boxes[0].find("Replace it with the new one?")) << boxes[0];
    EXPECT_EQ(firstBody, SourceText(source));
    char text[64] = {};
    ::GetWindowTextA(FindChildById(editor, IDC_BLOG_TITLE), text, sizeof text);
    EXPECT_STREQ("First", text);
    EXPECT_TRUE(::IsWindowVisible(editor));

    answer = IDYES;
    blogIt(second);
    EXPECT_EQ(2u, boxes.size());
    EXPECT_EQ(secondBody, SourceText(source));
    ::GetWindowTextA(FindChildById(editor, IDC_BLOG_TITLE), text, sizeof text);
    EXPECT_STREQ("Second", text);
}

TEST_F(FrameBlog, BlogItPostsTheSelectedItemAsALink) {
    g_Settings.blogger.tool = "built in";
    Command(ID_BLOG_ITEM); // no item selected: nothing opens
    EXPECT_EQ(nullptr, Editor());

    auto* column = Add<CRssColumn>(1);
    CItemRef item = MakeItem();
    item->SetTitle("Tea & cake");
    item->SetLink("http://example.org/tea?a=1&b=2");
    column->SetItems({item});
    column->Recount();
    frame.FeedsTreeView().Refill();
    frame.SendMessage(UWM_SELECTENTRY, reinterpret_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(item.Get()));
    ASSERT_EQ(item.Get(), frame.ItemListView().ItemOfRow(frame.ItemListView().GetFocusRow()));

    Command(ID_BLOG_ITEM);
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(::IsWindowVisible(editor));
    HWND source = FindChildByClass(editor, "GlimmerpostHtmlSource");
    ASSERT_NE(nullptr, source);
    EXPECT_EQ("<a href=\"http://example.org/tea?a=1&amp;b=2\">Tea &amp; cake</a>",
              SourceText(source));
    char text[64] = {};
    ::GetWindowTextA(FindChildById(editor, IDC_BLOG_TITLE), text, sizeof text);
    EXPECT_STREQ("Tea & cake", text);

    // "Blog Selection" with no page selection (no HTML engine here) opens nothing new.
    ::SendMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    Command(ID_BLOG_SELECTION);
    EXPECT_FALSE(::IsWindowVisible(editor));
}

TEST_F(FrameBlog, EditorShortcutsRunOnlyWhileItHasTheFocus) {
    // Ctrl+B with the editor hidden shows it.
    Command(ID_ACCEL_BOLD);
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(::IsWindowVisible(editor));

    // The "Html" tab (the strip's arrow key, as a user would), then the focus in its view.
    HWND strip = ::GetDlgItem(FindChildByClass(editor, "GpTabbedWindow"), 1);
    ASSERT_NE(nullptr, strip);
    HWND source = FindChildByClass(editor, "GlimmerpostHtmlSource");
    ASSERT_NE(nullptr, source);
    ::SendMessageA(strip, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(::IsWindowVisible(source));
    ::SetForegroundWindow(editor);
    ::SetFocus(source);
    FrameFixture::Pump(20);
    if (::GetFocus() != source)
        GTEST_SKIP() << "the focus went elsewhere";
    ::SendMessageA(source, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("a bc"));
    ::SendMessageA(source, SCI_SETSEL, 2, 4);
    Command(ID_ACCEL_BOLD);
    EXPECT_EQ("a <b>bc</b>", SourceText(source));

    // With the focus back in the main window the same key leaves the entry alone.
    frame.SetFocus();
    Command(ID_ACCEL_BLOCK_QUOTE);
    EXPECT_EQ("a <b>bc</b>", SourceText(source));
}

} // namespace

// The editor still open when the settings are saved at close keeps the place it has then.
TEST_F(FrameBlog, OpenEditorsPlaceIsSavedAtClose) {
    Command(ID_TOOLS_BLOGGER);
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    ::SetWindowPos(editor, nullptr, 150, 110, 500, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    Command(ID_TOOLS_BLOGGER); // hidden here: this place is saved
    Command(ID_TOOLS_BLOGGER);
    ::SetWindowPos(editor, nullptr, 210, 170, 520, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(::IsWindowVisible(editor));
    frame.SaveSettings();
    WINDOWPLACEMENT stored = {};
    ASSERT_TRUE(WindowPlacementFromString(g_Settings.bloggerPlacement, stored));
    EXPECT_EQ(210, stored.rcNormalPosition.left);
    EXPECT_EQ(170, stored.rcNormalPosition.top);
    EXPECT_EQ(730, stored.rcNormalPosition.right);
}
