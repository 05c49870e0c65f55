// The browser panes under Wine: window.external and the event sink fed with fabricated
// DISPPARAMS (names without regard to case, unknown names, counts, types, named arguments,
// Cancel through VARIANT_BOOL*, the addresses a page may open), the host making the browser
// control and living without an HTML document, and the XSL path through MSXML with the
// program's styles.
#include "columns/FeedItem.h"
#include "columns/RssColumn.h"
#include "columns/ScriptColumn.h"
#include "columns/Settings.h"
#include "framework/win/Bstr.h"
#include "framework/win/ComObject.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/NewspaperView.h"
#include "mainwindow/win/PreviewView.h"
#include "mainwindow/win/XslTransform.h"
#include "mainwindow/XslRecord.h"
#include "resources/MoreDialogIds.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for the frame: keeps what the panes send it.
class CRecorder : public CWindowImpl {
    // A window class of its own, so the recorder is a real window that the panes can send frame
    // messages to.
    DECLARE_WND_CLASS("GpTestBrowserOwner")
public:
    // Addresses from UWM_OPENURL, in arrival order.
    std::vector<std::string> opened;
    // Status texts from UWM_BROWSERSTATUS, in arrival order.
    std::vector<std::string> statuses;
    int scriptRuns = 0;
    int newTabs = 0;

    BEGIN_MSG_MAP(CRecorder)
    MESSAGE_HANDLER(UWM_OPENURL, OnOpenUrl)
    MESSAGE_HANDLER(UWM_BROWSERSTATUS, OnStatus)
    MESSAGE_HANDLER(UWM_RUNSCRIPTCOLUMN, OnRunScript)
    MESSAGE_HANDLER(UWM_NEWBROWSERTAB, OnNewTab)
    END_MSG_MAP()

private:
    // The char pointer in WPARAM is copied into a string at once, so the sender's buffer need not
    // outlive the handler.
    LRESULT OnOpenUrl(UINT, WPARAM w, LPARAM, bool&) {
        opened.push_back(reinterpret_cast<const char*>(w));
        return 0;
    }
    LRESULT OnStatus(UINT, WPARAM w, LPARAM, bool&) {
        statuses.push_back(reinterpret_cast<const char*>(w));
        return 0;
    }
    LRESULT OnRunScript(UINT, WPARAM, LPARAM, bool&) {
        ++scriptRuns;
        return 0;
    }
    LRESULT OnNewTab(UINT, WPARAM, LPARAM, bool&) {
        ++newTabs;
        // Answering 1 tells the preview the frame took the new window; EventsThroughTheSink relies
        // on it to see NewWindow2 set Cancel.
        return 1;
    }
};

// Each test gets OLE started and a fresh 400 by 300 owner window that stands for the frame.
class BrowserHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OLE has to be up before any pane or browser host is made; failing here stops the test.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        RECT rect = {0, 0, 400, 300};
        ASSERT_NE(m_owner.Create(nullptr, rect, "owner", WS_OVERLAPPEDWINDOW), nullptr);
    }
    void TearDown() override {
        // The owner goes before OLE is shut down, the reverse of SetUp.
        m_owner.DestroyWindow();
        ::OleUninitialize();
    }

    // Calls a name of the pane's window.external with the arguments (given in declaration
    // order).
    static HRESULT Call(IDispatch* external, const wchar_t* name, std::vector<VARIANT> args,
                        std::vector<DISPID> named = {}) {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        // The name is resolved first; an unknown one returns that error without calling Invoke.
        HRESULT hr = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr))
            return hr;
        // DISPPARAMS holds arguments last to first, so {a, b} is passed as {b, a}; the vector also
        // keeps that array alive for the Invoke.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        // The named-argument array is null when there are none, and its count follows
        // named.size(), which lets a test pass one named id to check the refusal.
        DISPPARAMS params = {reversed.data(), named.empty() ? nullptr : named.data(),
                             static_cast<UINT>(reversed.size()), static_cast<UINT>(named.size())};
        // argErr takes the index of a bad argument; no result or exception info is asked for.
        UINT argErr = 0;
        return external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                nullptr, nullptr, &argErr);
    }
    // The VARIANT borrows the BSTR from text and is never given to VariantClear, so text must
    // outlive every call that uses it.
    static VARIANT Text(const Bstr& text) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = text.Get();
        return v;
    }

    // The recorder whose lists and counters each test reads after calling into a pane.
    CRecorder m_owner;
};

// OnCallOpenUrl matches its name in any case and forwards only the web address; the javascript:
// and file: calls still answer S_OK but reach no frame.
TEST_F(BrowserHostTest, NewspaperExternalChecksEveryCall) {
    CNewspaperView view(m_owner.m_hWnd);
    IDispatch* external = view.External();
    Bstr web("http://example.com/a?b=1&c=2");
    Bstr script("javascript:alert(1)");
    Bstr file("file:///C:/windows/system32/calc.exe");

    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {Text(web)}), S_OK);
    EXPECT_EQ(Call(external, L"oncallopenURL", {Text(web)}), S_OK); // any case
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {Text(script)}), S_OK);
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {Text(file)}), S_OK);
    // Only the web address reached the frame, twice.
    ASSERT_EQ(m_owner.opened.size(), 2u);
    // The query string with its ampersands arrives as it was sent.
    EXPECT_EQ(m_owner.opened[0], "http://example.com/a?b=1&c=2");

    // Each malformed call below is refused with its own HRESULT and forwards nothing, so the count
    // is still 2 afterwards.
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {Text(web), Text(web)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {}), DISP_E_BADPARAMCOUNT);
    VARIANT number;
    ::VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 5;
    // A VT_I4 where a string is expected is refused, not converted.
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {number}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(external, L"OnCallOpenUrl", {Text(web)}, {1}), DISP_E_NONAMEDARGS);
    EXPECT_EQ(Call(external, L"NoSuchMethod", {}), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(m_owner.opened.size(), 2u);

    // ScriptAction does nothing unless a script column is selected.
    EXPECT_EQ(Call(external, L"ScriptAction", {}), S_OK);
    EXPECT_EQ(m_owner.scriptRuns, 0);
    // The preview's own name is not the newspaper's.
    EXPECT_EQ(Call(external, L"postComment", {}), DISP_E_UNKNOWNNAME);

    // With a script column shown, its form runs it (no document here: the values stay).
    CScriptColumn column;
    // SetShown takes the shown columns and the selected one; the same script column is both here.
    view.SetShown({&column}, &column);
    EXPECT_EQ(Call(external, L"ScriptAction", {}), S_OK);
    EXPECT_EQ(m_owner.scriptRuns, 1);
    // The call takes no argument (the script files' forms call it so).
    EXPECT_EQ(Call(external, L"ScriptAction", {Text(web)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(m_owner.scriptRuns, 1);
}

// The preview's external object also answers DIID_DWebBrowserEvents2, so browser events and page
// calls go through one object.
TEST_F(BrowserHostTest, EventsThroughTheSink) {
    CPreviewView view(m_owner.m_hWnd);
    IDispatch* sink = view.External();
    ComPtr<IDispatch> events;
    ASSERT_EQ(sink->QueryInterface(DIID_DWebBrowserEvents2, events.PutVoid()), S_OK);

    // Fires an event by DISPID with the arguments reversed as in Call, no named arguments and no
    // argErr.
    auto fire = [&](DISPID id, std::vector<VARIANT> args) {
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        return events->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    };
    Bstr done("Done");
    Bstr downloading("Downloading from site");
    Bstr shown("Opening page");
    EXPECT_EQ(fire(CExternalDispatch::StatusTextChange, {Text(done)}), S_OK);
    EXPECT_EQ(fire(CExternalDispatch::StatusTextChange, {Text(downloading)}), S_OK);
    EXPECT_EQ(fire(CExternalDispatch::StatusTextChange, {Text(shown)}), S_OK);
    // Of the three texts only "Opening page" reaches the frame; "Done" and the download message
    // are dropped.
    ASSERT_EQ(m_owner.statuses.size(), 1u);
    EXPECT_EQ(m_owner.statuses[0], "Opening page");

    // NewWindow2: the frame took it (answered 1), so the browser's window is cancelled.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT cancelArg;
    ::VariantInit(&cancelArg);
    cancelArg.vt = VT_BYREF | VT_BOOL;
    // The by-reference VT_BOOL points at cancel, so whatever the sink writes shows in the local
    // variable.
    cancelArg.pboolVal = &cancel;
    IDispatch* newWindow = nullptr;
    VARIANT windowArg;
    ::VariantInit(&windowArg);
    windowArg.vt = VT_BYREF | VT_DISPATCH;
    windowArg.ppdispVal = &newWindow;
    // NewWindow2 takes the window pointer then Cancel, in declaration order.
    EXPECT_EQ(fire(CExternalDispatch::NewWindow2, {windowArg, cancelArg}), S_OK);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    EXPECT_EQ(m_owner.newTabs, 1);

    // BeforeNavigate2 without a page of ours shown (no browser yet): the navigation goes on.
    cancel = VARIANT_FALSE;
    Bstr address("http://example.com/");
    VARIANT url;
    ::VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = address.Get();
    VARIANT urlRef;
    ::VariantInit(&urlRef);
    urlRef.vt = VT_BYREF | VT_VARIANT;
    urlRef.pvarVal = &url;
    VARIANT empty;
    ::VariantInit(&empty);
    // Seven arguments in BeforeNavigate2 order: the URL by reference second, Cancel last, the rest
    // empty.
    EXPECT_EQ(fire(CExternalDispatch::BeforeNavigate2,
                   {empty, urlRef, empty, empty, empty, empty, cancelArg}),
              S_OK);
    EXPECT_EQ(cancel, VARIANT_FALSE);
    // A wrong count is ignored, not read past its end.
    EXPECT_EQ(fire(CExternalDispatch::BeforeNavigate2, {cancelArg}), S_OK);
    // Events the panes do not handle.
    EXPECT_EQ(fire(108, {}), DISP_E_MEMBERNOTFOUND);

    // The preview's page may call postComment (with no item it does nothing).
    EXPECT_EQ(Call(sink, L"POSTCOMMENT", {}), S_OK);
    // OnCallOpenUrl is the newspaper's name, so the preview does not know it.
    EXPECT_EQ(Call(sink, L"OnCallOpenUrl", {Text(address)}), DISP_E_UNKNOWNNAME);
}

// The page's "post comment" link reaches the "Post Reply" dialog, owned by the frame, for the
// item the preview shows; Cancel there sends nothing.
TEST_F(BrowserHostTest, PostCommentOpensTheReplyDialogForTheShownItem) {
    CPreviewView view(m_owner.m_hWnd);
    IDispatch* sink = view.External();
    std::vector<std::string> captions;
    HWND dialogOwner = nullptr;
    // Runs for each dialog that opens: records its caption and owner, checks for the comment field
    // and presses Cancel, so the call returns.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        captions.push_back(d.Caption());
        dialogOwner = ::GetWindow(d.Hwnd(), GW_OWNER);
        EXPECT_TRUE(d.HasItem(IDC_POST_REPLY_COMMENT));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Call(sink, L"postComment", {}), S_OK); // nothing shown
    EXPECT_TRUE(captions.empty());

    CRssColumn column;
    column.SetTitle("Feed");
    CItemRef item = MakeItem();
    item->SetTitle("Answer me");
    view.ShowItem(item, &column);
    // The item is shown but has no reply address, so still no dialog.
    EXPECT_EQ(Call(sink, L"postComment", {}), S_OK); // no comment-post address
    EXPECT_TRUE(captions.empty());

    item->SetReply("http://127.0.0.1:1/comments");
    // With a reply address the dialog opens once, owned by the frame window rather than the
    // preview.
    EXPECT_EQ(Call(sink, L"postComment", {}), S_OK);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Post Reply");
    EXPECT_EQ(dialogOwner, m_owner.m_hWnd);
}

TEST_F(BrowserHostTest, HostMakesTheBrowserAndLivesWithoutDocument) {
    // Live COM objects are counted before the block, so the check afterwards shows that all the
    // objects the two views made are released when they go out of scope.
    const long before = ComObjectsAlive();
    {
        CPreviewView preview(m_owner.m_hWnd);
        ASSERT_NE(preview.CreateHost(m_owner.m_hWnd), nullptr);
        char name[64] = {};
        ::GetClassNameA(preview.GetHostWindow(), name, sizeof name);
        EXPECT_STREQ(name, "AtlAxWin71");
        ::MoveWindow(preview.GetHostWindow(), 0, 0, 300, 200, TRUE);
        // The browser control and document may both be missing under Wine; the printout records
        // which, and the test goes on either way.
        const bool browser = preview.EnsureSetup();
        std::printf("browser control: %s, document: %s\n", browser ? "made" : "missing",
                    preview.GetDocument() ? "present" : "missing");
        preview.SetDataFolder(std::string(GP_SOURCE_DIR) + "/data/");
        preview.OpenStartPage();
        CRssColumn column;
        column.SetTitle("Feed");
        CItemRef item = MakeItem();
        item->SetTitle("Title & more");
        item->SetLink("http://example.com/?a&b");
        item->SetDescription("<p>Body</p>");
        // The global style is saved and set for these calls, then restored so later tests see it
        // unchanged.
        const std::string savedStyle = g_Settings.xslStyle;
        g_Settings.xslStyle = "default";
        preview.ShowItem(item, &column);
        preview.ShowItem(item, &column); // the same item: nothing to do
        g_Settings.xslStyle = savedStyle;
        preview.ZoomIn();
        preview.ZoomOut();
        EXPECT_EQ(preview.GetSelectedText(), "");

        CNewspaperView newspaper(m_owner.m_hWnd);
        ASSERT_NE(newspaper.CreateHost(m_owner.m_hWnd), nullptr);
        newspaper.OpenStartPage();
        newspaper.SetShown({&column}, &column);
        newspaper.Render();
        // GetPage holds the built page text even without a document, so the column title can be
        // found in it.
        EXPECT_NE(newspaper.GetPage().find("Feed"), std::string::npos);

        // Pending messages are dispatched while the views still exist, before the block destroys
        // them.
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    EXPECT_EQ(ComObjectsAlive(), before);
}

// The record goes through each shipped style: the title is escaped once, the description stays
// markup, and the ampersand and angle brackets in the link are escaped.
TEST_F(BrowserHostTest, XslStylesThroughMsxml) {
    CXslTransform xsl;
    CRssColumn column;
    CFeedChannel channel;
    channel.SetLink("http://site.example/?a=1&b=2");
    column.SetChannel(channel);
    column.SetTitle("Site & <Co>");
    CItemRef item = MakeItem();
    item->SetTitle("Fish & <chips>");
    item->SetLink("http://a.example/?x=1&y=<2>");
    item->SetDescription("<p>Body &amp; more</p>");

    const std::string styles = std::string(GP_SOURCE_DIR) + "/data/Style/";
    std::string record;
    ASSERT_TRUE(BuildXslRecord(column, *item, CPreviewTexts(), record));
    for (const char* style : {"Simple.xsl", "Paper.xsl"}) {
        std::wstring html;
        ASSERT_EQ(xsl.Transform(styles + style, PageTextToWide(record, 0), html),
                  CXslTransform::Transformed)
            << style;
        const std::string page = WideToAnsi(html.c_str(), html.size());
        EXPECT_NE(page.find("Fish &amp; &lt;chips&gt;"), std::string::npos) << page;
        EXPECT_NE(page.find("<p>Body &amp; more</p>"), std::string::npos) << page;
        EXPECT_NE(page.find("http://a.example/?x=1&amp;y=&lt;2&gt;"), std::string::npos) << page;
    }

    TestSupport::TempDir dir;
    std::wstring html;
    // A style file that does not exist gives NoStyle.
    EXPECT_EQ(xsl.Transform(dir.File("missing.xsl"), PageTextToWide(record, 0), html),
              CXslTransform::NoStyle);
    // A style that loads but cannot run fails, so the template shows the item.
    const std::string broken = dir.File("broken.xsl");
    ASSERT_TRUE(TestSupport::WriteFile(
        broken, "<xsl:stylesheet version=\"1.0\" "
                "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\">"
                "<xsl:message terminate=\"yes\">stop</xsl:message></xsl:template>"
                "</xsl:stylesheet>"));
    // xsl:message with terminate stops the run, which is reported as TransformFailed.
    EXPECT_EQ(xsl.Transform(broken, PageTextToWide(record, 0), html),
              CXslTransform::TransformFailed);
    const std::string badPath = dir.File("badpath.xsl");
    ASSERT_TRUE(TestSupport::WriteFile(
        badPath, "<xsl:stylesheet version=\"1.0\" "
                 "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\">"
                 "<xsl:value-of select=\"((\"/></xsl:template></xsl:stylesheet>"));
    // The unparsable select may be reported as either failure, so only success is ruled out.
    EXPECT_NE(xsl.Transform(badPath, PageTextToWide(record, 0), html), CXslTransform::Transformed);
    // A record that is not well-formed XML gives BadRecord, apart from the style errors.
    EXPECT_EQ(xsl.Transform(styles + "Simple.xsl", L"<record><unclosed></record>", html),
              CXslTransform::BadRecord);
}

// The preview writes the transformed page to Theme\__temp.html in its data folder, so the test
// builds a folder with Theme and Style and a copy of Simple.xsl.
TEST_F(BrowserHostTest, PreviewWritesTheStylePageOrFallsBack) {
    TestSupport::TempDir dir;
    const std::string folder = dir.Path() + "\\";
    ::CreateDirectoryA((folder + "Theme").c_str(), nullptr);
    ::CreateDirectoryA((folder + "Style").c_str(), nullptr);
    const std::string simple =
        TestSupport::ReadFile(std::string(GP_SOURCE_DIR) + "/data/Style/Simple.xsl");
    ASSERT_TRUE(TestSupport::WriteFile(folder + "Style\\Simple.xsl", simple));

    CPreviewView preview(m_owner.m_hWnd);
    preview.SetDataFolder(folder);
    ASSERT_NE(preview.CreateHost(m_owner.m_hWnd), nullptr);
    CRssColumn column;
    column.SetTitle("Feed");
    CItemRef item = MakeItem();
    item->SetTitle("A & <b>");
    item->SetLink("http://a.example/?x&y");
    const std::string savedStyle = g_Settings.xslStyle;
    g_Settings.xslStyle = "default";
    preview.ShowItem(item, &column);
    g_Settings.xslStyle = savedStyle;

    // The style is named without its .xsl ending.
    EXPECT_TRUE(preview.RenderXsl("Simple"));
    const std::string page = TestSupport::ReadFile(folder + "Theme\\__temp.html");
    EXPECT_NE(page.find("A &amp; &lt;b&gt;"), std::string::npos) << page;
    // A missing style returns false, and LastXslResult keeps the reason.
    EXPECT_FALSE(preview.RenderXsl("Missing"));
    EXPECT_EQ(preview.LastXslResult(), CXslTransform::NoStyle);
}

TEST_F(BrowserHostTest, MarkReadTimerMarksTheShownColumns) {
    CNewspaperView view(m_owner.m_hWnd);
    ASSERT_NE(view.CreateHost(m_owner.m_hWnd), nullptr);
    CRssColumn column;
    column.SetTitle("Feed");
    for (int i = 0; i < 3; ++i) {
        CItemRef item = MakeItem();
        item->SetTitle("Item " + std::to_string(i));
        column.AddItem(item);
    }
    // Recount makes the unread count reflect the three items just added.
    column.Recount();
    ASSERT_EQ(column.GetUnreadCount(), 3);
    view.SetShown({&column}, &column);
    // The timer marks what the page shows: the page is built (without a document, under Wine,
    // it is built all the same).
    view.Render();

    const bool savedEnabled = g_Settings.markReadEnabled;
    const int savedSeconds = g_Settings.markReadSeconds;
    // With the option off, starting the timer does nothing.
    g_Settings.markReadEnabled = false;
    view.StartMarkReadTimer();
    EXPECT_FALSE(view.IsMarkReadTimerRunning());
    g_Settings.markReadEnabled = true;
    g_Settings.markReadSeconds = 1;
    view.StartMarkReadTimer();
    EXPECT_TRUE(view.IsMarkReadTimerRunning());
    const DWORD start = ::GetTickCount();
    // Messages are pumped so the timer reaches the view; the loop stops once all are read or after
    // five seconds.
    while (column.GetUnreadCount() != 0 && ::GetTickCount() - start < 5000) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(20);
    }
    // The settings are restored before the checks.
    g_Settings.markReadEnabled = savedEnabled;
    g_Settings.markReadSeconds = savedSeconds;
    EXPECT_EQ(column.GetUnreadCount(), 0);
    EXPECT_FALSE(view.IsMarkReadTimerRunning()); // it runs once
}

} // namespace
