// The blog editor window under Wine with the real editing component: its bars and tabs, the
// entry moving between the views, the commands on the source view and on a recording design
// surface, and hiding instead of closing with the placement kept.
#include <winsock2.h>

#include "blog/win/BlogEditorFrame.h"
#include "blog/win/BlogTasks.h"
#include "columns/Settings.h"
#include "framework/win/DialogDriver.h"
#include "controls/win/LanguageTable.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/support/TestSupport.h"

#include <Scintilla.h>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A design page that records what the editor asks of its document.
class CRecordingPane : public IBlogBrowserPane {
public:
    // The pane keeps a reference to the factory's log, so the log must live at least as long as
    // the pane.
    explicit CRecordingPane(std::vector<std::string>& log) : m_log(log) {}
    ~CRecordingPane() override {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    // An invisible zero-size STATIC child with the given id gives the frame a window to lay out
    // and show, without any browser.
    HWND CreatePane(HWND parent, UINT id) override {
        m_hWnd =
            ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        return m_hWnd;
    }
    HWND GetPaneWindow() const override { return m_hWnd; }
    // Each body the frame pushes into the document is logged as "set:" followed by the HTML, so a
    // test can see when and what the frame hands over.
    bool SetBodyHtml(const std::string& html) override {
        m_body = html;
        m_log.push_back("set:" + html);
        return true;
    }
    // Returns the last body set, so a trip into the design view and out again brings back exactly
    // what went in.
    bool GetBodyHtml(std::string& html) override {
        html = m_body;
        return true;
    }
    // Every command is reported as supported and enabled, so the frame never skips a command for
    // this pane.
    bool QueryCommand(const std::string&, bool& supported, bool& enabled) override {
        supported = enabled = true;
        return true;
    }
    // A command with a value is logged as "exec:name=value", for example "exec:ForeColor=#000000";
    // without one it is just "exec:name".
    bool ExecCommand(const std::string& name, const std::string* value) override {
        m_log.push_back("exec:" + name + (value ? "=" + *value : ""));
        return true;
    }
    bool GetBlockFormats(std::vector<std::string>& names) override {
        names = {"Normal", "Heading 1", "Heading 2", "Heading 3"};
        return true;
    }
    bool QueryBlockFormat(bool& supported, bool& enabled) override {
        supported = enabled = true;
        return true;
    }
    bool SetBlockFormat(const std::string& name) override {
        m_log.push_back("format:" + name);
        return true;
    }
    // The selection is always "sel", so commands that wrap the selection show up in the log as,
    // for example, "paste:<blockquote>sel</blockquote>".
    bool GetSelectionHtml(std::string& html) override {
        html = "sel";
        return true;
    }
    bool PasteHtml(const std::string& html) override {
        m_log.push_back("paste:" + html);
        return true;
    }

    std::string m_body;

private:
    std::vector<std::string>& m_log;
    HWND m_hWnd = nullptr;
};

class CRecordingFactory : public IBlogBrowserFactory {
public:
    // The preview gets no pane at all; only the design view records anything.
    std::unique_ptr<IBlogBrowserPane> MakePane(bool design) override {
        if (!design)
            return nullptr; // the preview falls back to a blank page
        return std::make_unique<CRecordingPane>(log);
    }
    // Shared by every pane the factory makes; tests clear it to look at one step alone.
    std::vector<std::string> log;
};

class BlogEditor : public ::testing::Test {
protected:
    // The editing component is registered before the frame is created, so the frame can build its
    // source view from it.
    void SetUp() override {
        ASSERT_TRUE(RegisterEditingComponent());
        ASSERT_NE(nullptr, editor.CreateEditor());
    }
    // Notification code 0 and no control window make the message look like a menu or toolbar pick.
    void Command(int id) { editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // SCI_SETSEL takes the anchor and the caret, so (2, 4) selects the two characters from offset
    // 2, and (1, 1) only places the caret.
    void SelectSource(long start, long end) {
        editor.SourceView().Send(SCI_SETSEL, static_cast<WPARAM>(start), end);
    }
    // CF_TEXT wants a movable global block that ends in a zero byte; after SetClipboardData the
    // clipboard owns the block, so it is not freed here.
    static void PutClipboardText(const std::string& text) {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_TEXT, block);
        ::CloseClipboard();
    }

    // The factory is declared before the editor, so it is built first and destroyed last, and its
    // log outlives every pane the editor holds.
    CRecordingFactory factory;
    CBlogEditorFrame editor{&factory};
};

TEST_F(BlogEditor, BuildsItsBarsAndTabsHidden) {
    char name[64] = {};
    ::GetClassNameA(editor.m_hWnd, name, sizeof name);
    EXPECT_STREQ("BloggerFrame", name);
    EXPECT_FALSE(editor.IsEditorVisible());

    HWND toolbar = editor.GetToolBar();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(0xE800, ::GetDlgCtrlID(toolbar));
    // Settings, Post, separator, ... font colour: 16 buttons and 5 separators.
    const int expected[] = {ID_BLOG_SETTINGS,
                            ID_BLOG_POST,
                            0,
                            ID_BLOG_CUT,
                            ID_BLOG_COPY,
                            ID_BLOG_PASTE,
                            0,
                            ID_BLOG_BOLD,
                            ID_BLOG_ITALIC,
                            ID_BLOG_UNDERLINE,
                            0,
                            ID_BLOG_ALIGN_LEFT,
                            ID_BLOG_ALIGN_CENTER,
                            ID_BLOG_ALIGN_RIGHT,
                            ID_BLOG_ALIGN_JUSTIFY,
                            0,
                            ID_BLOG_BLOCK_QUOTE,
                            ID_BLOG_INSERT_LINK,
                            ID_BLOG_BULLETS,
                            0,
                            ID_BLOG_FONT_COLOR};
    // The count is checked first so that the loop below never asks for a button past the end.
    ASSERT_EQ(static_cast<LRESULT>(std::size(expected)),
              ::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    // Separators are checked by their style alone, since their command id carries no meaning.
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        TBBUTTON button = {};
        ::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        if (expected[i] == 0)
            EXPECT_TRUE(button.fsStyle & BTNS_SEP) << i;
        else
            EXPECT_EQ(expected[i], button.idCommand) << i;
    }
    // TB_GETBUTTONINFOA finds the button by its command id, not its index; the font colour button
    // must have the drop-down arrow.
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE;
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, ID_BLOG_FONT_COLOR, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(info.fsStyle & BTNS_DROPDOWN);

    HWND strip = ::GetDlgItem(editor.GetTabView(), 1);
    ASSERT_NE(nullptr, strip);
    // A new editor opens in the design view.
    EXPECT_EQ(CBlogEditorFrame::kDesignView, editor.GetViewMode());

    // The post bar: the title edit and the category box offering "Load Categories".
    HWND title = ::GetDlgItem(editor.PostBar().m_hWnd, IDC_BLOG_TITLE);
    HWND category = ::GetDlgItem(editor.PostBar().m_hWnd, IDC_BLOG_CATEGORY);
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, category);
    char first[64] = {};
    ::SendMessageA(category, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ("Load Categories", first);
}

TEST_F(BlogEditor, TextSurvivesEditHtmlPreviewHtml) {
    editor.LoadPost("<p>first</p>", "A title");
    EXPECT_EQ("A title", editor.GetTitle());
    // The design view is current, so loading a post pushes the body straight into the document.
    EXPECT_EQ("set:<p>first</p>", factory.log.back());

    editor.SelectView(CBlogEditorFrame::kSourceView);
    EXPECT_EQ(CBlogEditorFrame::kSourceView, editor.GetViewMode());
    EXPECT_EQ("<p>first</p>", editor.SourceView().GetText());

    editor.SourceView().SetText("<p>changed in the source</p>");
    // Leaving the source view takes its text as the body, so the preview sees the edit.
    editor.SelectView(CBlogEditorFrame::kPreviewView);
    EXPECT_EQ("<p>changed in the source</p>", editor.GetBody());
    editor.SelectView(CBlogEditorFrame::kSourceView);
    EXPECT_EQ("<p>changed in the source</p>", editor.SourceView().GetText());

    // Into the design view and out again: what the document holds comes back.
    editor.SelectView(CBlogEditorFrame::kDesignView);
    // Entering the design view hands the source text to the document.
    EXPECT_EQ("set:<p>changed in the source</p>", factory.log.back());
    editor.SelectView(CBlogEditorFrame::kSourceView);
    EXPECT_EQ("<p>changed in the source</p>", editor.SourceView().GetText());
}

// With no factory, the frame has no document in any view; the entry must then survive on the
// source text alone.
TEST(BlogEditorBlankPages, TextSurvivesWithoutAnyDocument) {
    ASSERT_TRUE(RegisterEditingComponent());
    CBlogEditorFrame editor;
    ASSERT_NE(nullptr, editor.CreateEditor());
    editor.LoadPost("<i>kept</i>", "");
    const CBlogEditorFrame::ViewMode trip[] = {
        CBlogEditorFrame::kSourceView, CBlogEditorFrame::kDesignView,
        CBlogEditorFrame::kPreviewView, CBlogEditorFrame::kSourceView};
    for (CBlogEditorFrame::ViewMode mode : trip)
        editor.SelectView(mode);
    EXPECT_EQ("<i>kept</i>", editor.SourceView().GetText());
    EXPECT_EQ("<i>kept</i>", editor.GetBody());
}

// Each case resets the text to "a bc d" and selects "bc" (offsets 2 to 4); wrapping commands
// surround it, while the rule and the line break replace it.
TEST_F(BlogEditor, SourceViewCommandsWrapTheSelection) {
    editor.SelectView(CBlogEditorFrame::kSourceView);
    struct Case {
        int command;
        const char* result;
    } cases[] = {
        {ID_BLOG_BOLD, "a <b>bc</b> d"},
        {ID_BLOG_ITALIC, "a <i>bc</i> d"},
        {ID_BLOG_UNDERLINE, "a <u>bc</u> d"},
        {ID_BLOG_ALIGN_CENTER, "a <div align=\"center\">bc</div> d"},
        {ID_BLOG_ALIGN_JUSTIFY, "a <div align=\"justify\">bc</div> d"},
        {ID_BLOG_BULLETS, "a <ul><li>bc</li></ul> d"},
        {ID_BLOG_ORDERED_LIST, "a <ol><li>bc</li></ol> d"},
        {ID_BLOG_BLOCK_QUOTE, "a <blockquote>bc</blockquote> d"},
        {ID_BLOG_HEADING3, "a <h3>bc</h3> d"},
        {ID_BLOG_SUPERSCRIPT, "a <sup>bc</sup> d"},
        {ID_BLOG_SUBSCRIPT, "a <sub>bc</sub> d"},
        {ID_BLOG_COLOR_FIRST + 11, "a <font color=\"#ff0000\">bc</font> d"},
        {ID_BLOG_HORIZONTAL_RULE, "a <HR/> d"},
        {ID_BLOG_LINE_BREAK, "a <br/> d"},
        {ID_BLOG_NBSP, "a bc d"},
    };
    for (const Case& c : cases) {
        editor.SourceView().SetText("a bc d");
        SelectSource(2, 4);
        Command(c.command);
        EXPECT_EQ(c.result, editor.SourceView().GetText()) << c.command;
    }

    // Without a selection: the rule goes in at the caret, which moves past it.
    editor.SourceView().SetText("ab");
    // The caret sits between "a" and "b"; the rule goes in there and the caret ends at 1 + 5 = 6,
    // just after "<HR/>".
    SelectSource(1, 1);
    Command(ID_BLOG_HORIZONTAL_RULE);
    EXPECT_EQ("a<HR/>b", editor.SourceView().GetText());
    long start = 0;
    long end = 0;
    editor.SourceView().GetSelection(start, end);
    EXPECT_EQ(6, start);
    // With no selection, Bold inserts an empty pair at the caret.
    Command(ID_BLOG_BOLD);
    EXPECT_EQ("a<HR/><b></b>b", editor.SourceView().GetText());

    // Paste Link: words before a secure address; the whole text is the address.
    PutClipboardText("see https://example.org/x?a=1&b=\"2\"");
    editor.SourceView().SetText("go here");
    // Offsets 3 to 7 select "here". All of the clipboard text, "see " included, becomes the href,
    // with & escaped to &amp; and quotes to &quot;.
    SelectSource(3, 7);
    Command(ID_BLOG_PASTE_LINK);
    EXPECT_EQ("go <a href=\"see https://example.org/x?a=1&amp;b=&quot;2&quot;\">here</a>",
              editor.SourceView().GetText());
    // Clipboard text without an https address leaves the text as it was.
    PutClipboardText("no address");
    editor.SourceView().SetText("go here");
    SelectSource(3, 7);
    Command(ID_BLOG_PASTE_LINK);
    EXPECT_EQ("go here", editor.SourceView().GetText());

    // In the preview the editing commands do nothing.
    editor.SelectView(CBlogEditorFrame::kPreviewView);
    // Back in the source view only to set the text and a selection, which the preview then holds
    // while the commands arrive.
    editor.SelectView(CBlogEditorFrame::kSourceView);
    editor.SourceView().SetText("x");
    SelectSource(0, 1);
    editor.SelectView(CBlogEditorFrame::kPreviewView);
    // The log is cleared after the view switches, so only what the two commands do could appear;
    // Heading 1 would log a "format:" line had it reached the document.
    factory.log.clear();
    Command(ID_BLOG_BOLD);
    Command(ID_BLOG_HEADING1);
    EXPECT_TRUE(factory.log.empty());
}

// In the design view Bold, right alignment, the rule, the colour, Undo and Select All go to the
// document as commands, and Heading 2 as a block format. Justify and the block quote wrap the
// selection and paste it back, while a line break is pasted before it.
TEST_F(BlogEditor, DesignViewCommandsGoToTheDocument) {
    ASSERT_EQ(CBlogEditorFrame::kDesignView, editor.GetViewMode());
    factory.log.clear();
    Command(ID_BLOG_BOLD);
    Command(ID_BLOG_ALIGN_RIGHT);
    Command(ID_BLOG_ALIGN_JUSTIFY);
    Command(ID_BLOG_HEADING2);
    Command(ID_BLOG_BLOCK_QUOTE);
    Command(ID_BLOG_LINE_BREAK);
    Command(ID_BLOG_HORIZONTAL_RULE);
    Command(ID_BLOG_COLOR_FIRST);
    Command(ID_BLOG_UNDO);
    Command(ID_BLOG_SELECT_ALL);
    const std::vector<std::string> expected = {
        "exec:Bold",
        "exec:JustifyRight",
        "paste:<div align=\"justify\">sel</div>",
        "format:Heading 2",
        "paste:<blockquote>sel</blockquote>",
        "paste:<br>sel",
        "exec:InsertHorizontalRule",
        "exec:ForeColor=#000000",
        "exec:Undo",
        "exec:SelectAll",
    };
    EXPECT_EQ(expected, factory.log);
}

// The listener receives the placement once, when the window hides; its normal position is the
// 130,90 set below.
TEST_F(BlogEditor, ClosingHidesAndShowingRestoresThePlacement) {
    std::vector<std::string> saved;
    editor.SetPlacementListener([&](const WINDOWPLACEMENT& p) {
        saved.push_back(std::to_string(p.rcNormalPosition.left) + "," +
                        std::to_string(p.rcNormalPosition.top));
    });
    editor.ShowEditor();
    ASSERT_TRUE(editor.IsEditorVisible());
    ::SetWindowPos(editor.m_hWnd, nullptr, 130, 90, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT before = {};
    ::GetWindowRect(editor.m_hWnd, &before);
    editor.LoadPost("<p>stays</p>", "t");

    // SC_CLOSE hides the window rather than destroying it, and hiding is when the placement is
    // handed to the listener.
    editor.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(::IsWindow(editor.m_hWnd));
    EXPECT_FALSE(editor.IsEditorVisible());
    ASSERT_EQ(1u, saved.size());
    EXPECT_EQ("130,90", saved[0]);

    // Moved while hidden (as a new session would place it): shown again where it was.
    ::SetWindowPos(editor.m_hWnd, nullptr, 10, 10, 300, 200,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // Showing the window again restores the placement taken when it hid, so the move to 10,10 at
    // 300x200 is undone and the rectangle matches the one from before.
    editor.ShowEditor();
    EXPECT_TRUE(editor.IsEditorVisible());
    RECT after = {};
    ::GetWindowRect(editor.m_hWnd, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.bottom, after.bottom);
    // The entry loaded before the close is still there.
    EXPECT_EQ("<p>stays</p>", editor.GetBody());

    // Minimising hides it too; WM_CLOSE is answered without destroying it.
    editor.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(editor.IsEditorVisible());
    // WM_CLOSE must not reach the default handling that would destroy the window.
    editor.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(editor.m_hWnd));
}

TEST_F(BlogEditor, ToolTipsAreTheCommandsTexts) {
    // The request names the command id in idFrom, and lpszText points at its own szText buffer.
    // The frame may fill that buffer or point lpszText elsewhere; STREQ reads whichever.
    NMTTDISPINFOA request = {};
    request.hdr.hwndFrom = nullptr;
    request.hdr.idFrom = ID_BLOG_ALIGN_JUSTIFY;
    request.hdr.code = TTN_GETDISPINFOA;
    request.lpszText = request.szText;
    editor.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ("Align Justify", request.lpszText);
}

// The texts of every child of a message box.
std::string DialogTexts(HWND dialog) {
    // Each child's text, cut at 255 characters, is followed by "|", so the texts of separate
    // controls stay apart.
    std::string all;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        char text[256] = {};
        ::GetWindowTextA(c, text, sizeof text);
        all += std::string(text) + "|";
    }
    return all;
}

// With empty settings, Post first asks for them, then opens Blog Settings, which is cancelled
// here, and then says the entry cannot be posted: three dialogs in all. Only Blog Settings has the
// service box, so that is the one cancelled.
TEST_F(BlogEditor, PostWithIncompleteSettingsAsksAndPostsNothing) {
    const CSettings::Blogger saved = g_Settings.blogger;
    g_Settings.blogger = CSettings::Blogger();
    g_Settings.blogger.tool = "built in";
    editor.LoadPost("<p>entry</p>", "t");
    std::vector<std::string> seen;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.push_back(d.Caption() + ":" + DialogTexts(d.Hwnd()));
        if (d.HasItem(IDC_BLOG_SERVICE))
            d.Click(IDCANCEL); // Blog Settings
        else
            d.Click(IDOK);
    });
    Command(ID_BLOG_POST);
    // The global settings are restored straight after the command and before any ASSERT, so a
    // failing check cannot leave them changed for later tests.
    g_Settings.blogger = saved;
    ASSERT_EQ(3u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].find("Please Fill Your Blog Settings")) << seen[0];
    EXPECT_EQ(0u, seen[1].find("Blog Settings:")) << seen[1];
    EXPECT_NE(std::string::npos, seen[2].find("Blog entry cannot be posted.")) << seen[2];
    // Nothing was posted: the entry stays for another attempt.
    EXPECT_EQ("<p>entry</p>", editor.GetBody());
    EXPECT_EQ("t", editor.GetTitle());
}

// Post with the outside blog tool set, installed in a folder where its program cannot be
// started: the failure is told and the entry stays in the editor.
TEST_F(BlogEditor, PostThroughAnOutsideToolThatDoesNotStartKeepsTheEntry) {
    // The InsertPath value written under this key names an empty temporary folder for the outside
    // tool, so its program cannot be started.
    const char key[] = "Software\\VB and VBA Program Settings\\Bloggar";
    TestSupport::TempDir dir; // no wbloggar.exe in it
    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE,
                                               nullptr, &opened, nullptr));
    ::RegSetValueExA(opened, "InstallPath", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(dir.Path().c_str()),
                     static_cast<DWORD>(dir.Path().size() + 1));
    ::RegCloseKey(opened);
    const CSettings::Blogger saved = g_Settings.blogger;
    g_Settings.blogger.tool = "w.Bloggar";
    g_Settings.blogger.service = "Blogger";
    g_Settings.blogger.user = "u";
    g_Settings.blogger.password = "p";
    std::vector<std::string> shown;
    SetBlogMessageSink([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + ": " + text);
    });
    editor.LoadPost("<p>entry</p>", "t");
    Command(ID_BLOG_POST);
    // The sink, the key and the settings are undone before the checks for the same reason as in
    // the test above.
    SetBlogMessageSink(nullptr);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, key);
    g_Settings.blogger = saved;
    EXPECT_EQ(std::vector<std::string>{"error: w.Bloggar could not be started."}, shown);
    EXPECT_EQ("<p>entry</p>", editor.GetBody());
    EXPECT_EQ("t", editor.GetTitle());
}

// The table goes in at offset 1, the start of the selection, replacing nothing, and the selection
// then stays on "b".
TEST_F(BlogEditor, InsertTableGoesInAtTheSelectionStart) {
    editor.SelectView(CBlogEditorFrame::kSourceView);
    editor.SourceView().SetText("ab");
    SelectSource(1, 2);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        d.SetText(IDC_TABLE_ROWS, "2");
        d.SetText(IDC_TABLE_COLUMNS, "1");
        d.Click(IDOK);
    });
    Command(ID_BLOG_INSERT_TABLE);
    EXPECT_EQ("a<table><tr><td>Some text...</td></tr><tr><td>Some text...</td></tr></table>b",
              editor.SourceView().GetText());
    EXPECT_EQ("b", editor.SourceView().GetSelectedText());
}

TEST_F(BlogEditor, ChoosingLoadCategoriesReloadsThem) {
    // A blog service that takes the connection and never answers: the reload's progress
    // dialog stays up until Cancel.
    WSADATA wsa;
    ASSERT_EQ(0, ::WSAStartup(MAKEWORD(2, 2), &wsa));
    // The address is zeroed, so its port is 0 and the system picks a free one, which getsockname
    // reads back. The socket listens but never accepts, so a connection waits in the backlog and
    // gets no answer.
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, ::listen(listener, 4));
    int length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    const CSettings::Blogger saved = g_Settings.blogger;
    g_Settings.blogger.tool = "built in";
    g_Settings.blogger.service = "Movable Type";
    g_Settings.blogger.host = "127.0.0.1:" + std::to_string(::ntohs(address.sin_port));
    g_Settings.blogger.page = "/mt.cgi";
    g_Settings.blogger.user = "u";
    g_Settings.blogger.password = "p";
    std::vector<std::string> captions;
    // Every dialog is cancelled; the progress dialog is the one expected, and cancelling it ends
    // the reload.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        captions.push_back(d.Caption());
        d.Click(IDCANCEL);
    });
    // Entry 0 is "Load Categories"; the selection plus its CBN_SELCHANGE is what a user picking it
    // would cause.
    HWND box = ::GetDlgItem(editor.PostBar().m_hWnd, IDC_BLOG_CATEGORY);
    ::SendMessageA(box, CB_SETCURSEL, 0, 0);
    ::SendMessageA(editor.PostBar().m_hWnd, WM_COMMAND,
                   MAKEWPARAM(IDC_BLOG_CATEGORY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    // The request comes as a posted command.
    MSG msg;
    // The wait is capped at 20 seconds; the signed difference stays correct even if GetTickCount
    // wraps during the wait.
    const DWORD end = ::GetTickCount() + 20000;
    while (captions.empty() && static_cast<int>(end - ::GetTickCount()) > 0) {
        // The reload is posted as a command, so it runs only when messages are pumped here.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(5);
    }
    // Restored before the checks so that a failure cannot leave the test host in the settings.
    g_Settings.blogger = saved;
    ::closesocket(listener);
    ASSERT_EQ(1u, captions.size());
    EXPECT_EQ("Reloading Categories List", captions[0]);
    // Nothing was read: the box offers "Load Categories" again.
    char first[64] = {};
    ::SendMessageA(box, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    // With no categories read, the box offers "Load Categories" again as its first entry.
    EXPECT_STREQ("Load Categories", first);
}

TEST_F(BlogEditor, Screenshot) {
    editor.LoadPost("<p>Hello <b>blog</b> readers,</p>\n<div align=\"center\">"
                    "<a href=\"http://example.org/\">a link</a></div>\n<!-- note -->\n"
                    "<ul><li>one</li><li>two</li></ul>\n",
                    "A first entry");
    editor.SelectView(CBlogEditorFrame::kSourceView);
    editor.ShowEditor();
    ::SetWindowPos(editor.m_hWnd, HWND_TOP, 20, 20, 720, 460, 0);
    ::UpdateWindow(editor.m_hWnd);
    // Pending paint messages are dispatched so that the window has drawn itself before the
    // capture.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    SaveScreenShot(editor.m_hWnd, "blog-editor");
}

} // namespace
