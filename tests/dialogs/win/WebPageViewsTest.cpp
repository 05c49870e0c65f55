// The search template editor's page views and its page download, against a server on
// 127.0.0.1: "Downloading Feed" ending with 1 after a download, with 2 for a failing server and
// at once on Cancel (the abandoned download ending later harms nothing); "Reload" in the "Html"
// view replacing the text of the editing component, which holds the page read-only; the
// "Web Page" view opening with or without an HTML engine. Every dialog is photographed.
#include "tests/mainwindow/win/LoopbackHttpServer.h" // winsock2.h before windows.h

#include "columns/CachePaths.h"
#include "columns/PageDownloadTask.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "dialogs/win/DownloadingFeedDialog.h"
#include "dialogs/win/SearchTemplateEditor.h"
#include "dialogs/win/WebPageView.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTask.h"
#include "resources/WebEditorIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"
#include "tests/support/TestSupport.h"

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using TestSupport::TempDir;

namespace {

const char kOldPage[] = "<html><body><p>old page</p></body></html>";
const char kNewPage[] =
    "<html><body><ul><li><a href=\"/a\">Fresh story</a></li></ul></body></html>";

class CScripted {
public:
    using Step = std::function<void(CDialogDriver::Dialog&)>;
    void On(int index, Step step) { m_steps[index] = std::move(step); }
    CDialogDriver::Script Script() {
        return [this](CDialogDriver::Dialog& d) {
            auto it = m_steps.find(d.Index());
            if (it == m_steps.end()) {
                ADD_FAILURE() << "unexpected dialog " << d.Index() << " " << d.Caption();
                d.PressEscape();
                return;
            }
            it->second(d);
        };
    }

private:
    std::map<int, Step> m_steps;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

HWND CurrentEditorPage(HWND sheet) {
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// A dialog caught before its loop first showed it: shown and painted, then photographed.
void Photograph(HWND dialog, const std::string& name) {
    if (!::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOW);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenShot(dialog, name);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

// A web column with a cached page, downloading from `url`.
class WebPageViews : public ::testing::Test {
protected:
    void SetUp() override {
        InitDialogControls();
        std::filesystem::create_directories(std::filesystem::u8path(m_dir.Path()) / "Cache");
        SetCacheDataFolder(m_dir.Path());
    }
    void MakeColumn(const std::string& url) {
        m_column.SetId(7);
        m_column.SetTitle("Stories");
        m_column.SetUrl(url);
        std::ofstream(m_column.GetCachePath(), std::ios::binary) << kOldPage;
    }
    TempDir m_dir;
    CWebColumn m_column;
};

TEST_F(WebPageViews, DownloadingFeedEndsWithOneOrTwo) {
    CLoopbackHttpServer server(300); // slow enough for the dialog to be seen
    // Large enough to arrive in several blocks.
    std::string page = kNewPage;
    while (page.size() < 2u << 20)
        page += "<p>more of the page</p>\n";
    server.AddPage("/page.html", "text/html", page);
    server.Start();
    const struct {
        std::string path;
        INT_PTR result;
        int status;
        const char* shot;
    } cases[] = {
        {"/page.html", IDOK, 0, "dialog-downloading-feed"},
        {"/missing.html", IDCANCEL, HTTP::ErrorNotFound, nullptr},
    };
    for (const auto& c : cases) {
        MakeColumn(server.Url(c.path));
        std::string caption;
        std::string progress;
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            if (!c.shot)
                return;
            Photograph(d.Hwnd(), c.shot);
            // The dialog's own loop runs here until the progress shows (or the dialog ends).
            const DWORD limit = ::GetTickCount() + 20000;
            while (progress.empty() && ::GetTickCount() < limit) {
                MSG msg;
                while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (!::IsDialogMessageA(d.Hwnd(), &msg)) {
                        ::TranslateMessage(&msg);
                        ::DispatchMessageA(&msg);
                    }
                }
                if (d.Caption().rfind("Downloading web page... ", 0) == 0) {
                    progress = d.Caption();
                    Photograph(d.Hwnd(), "dialog-downloading-feed-progress");
                }
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            }
        });
        CDownloadingFeedDialog dialog(m_column);
        EXPECT_EQ(dialog.DoModal(nullptr), c.result) << c.path;
        EXPECT_EQ(dialog.GetStatus(), c.status) << c.path;
        EXPECT_EQ(caption, "Start Downloading") << c.path;
        if (c.shot) {
            EXPECT_EQ(progress.rfind("Downloading web page... ", 0), 0u) << progress;
        }
        EXPECT_EQ(ReadFile(m_column.GetCachePath()), c.status == 0 ? page : kOldPage);
    }
    server.Stop();
}

TEST_F(WebPageViews, CancelEndsAtOnceAndTheLateDownloadHarmsNothing) {
    CLoopbackHttpServer server(4000); // answers long after the Cancel
    server.AddPage("/page.html", "text/html", kNewPage);
    server.Start();
    MakeColumn(server.Url("/page.html"));
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            Photograph(d.Hwnd(), "dialog-downloading-feed-cancel");
            d.Click(IDCANCEL);
        });
        auto dialog = std::make_unique<CDownloadingFeedDialog>(m_column);
        EXPECT_EQ(dialog->DoModal(nullptr), IDCANCEL);
        EXPECT_EQ(server.TotalRequests(), 0); // ended before the server answered
        EXPECT_EQ(dialog->GetStatus(), -1);
        dialog.reset(); // the dialog is gone before its download ends
    }
    // The abandoned download ends on its own: it sees the stop and writes nothing.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(20000));
    EXPECT_EQ(ReadFile(m_column.GetCachePath()), kOldPage);
    server.Stop();
}

TEST_F(WebPageViews, HtmlViewHoldsThePageReadOnlyAndReloadReplacesIt) {
    CLoopbackHttpServer server(200);
    server.AddPage("/page.html", "text/html", kNewPage);
    server.Start();
    MakeColumn(server.Url("/page.html"));
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kOldPage, m_column.GetUrl(), 135, &m_column);
    HWND view = nullptr;
    std::string before;
    std::string after;
    std::string viewClass;
    LRESULT readOnly = 0;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        view = CurrentEditorPage(d.Hwnd());
        HWND source = ::GetDlgItem(view, IDC_VIEW_SOURCE);
        viewClass = ClassOf(source);
        readOnly = ::SendMessageA(source, SCI_GETREADONLY, 0, 0);
        // Typing and replacing change nothing.
        ::SendMessageA(source, SCI_SELECTALL, 0, 0);
        ::SendMessageA(source, WM_CHAR, 'x', 0);
        ::SendMessageA(source, SCI_REPLACESEL, 0, reinterpret_cast<LPARAM>("typed"));
        before = WindowText(source);
        ::UpdateWindow(d.Hwnd());
        SaveScreenShot(d.Hwnd(), "dialog-edit-search-template-html-view");
        CDialogDriver::Dialog(view, 0).Click(IDC_VIEW_RELOAD); // dialog 1
        after = WindowText(::GetDlgItem(view, IDC_VIEW_SOURCE));
        EXPECT_EQ(::SendDlgItemMessageA(view, IDC_VIEW_SOURCE, SCI_GETREADONLY, 0, 0), 1);
        ::UpdateWindow(d.Hwnd());
        SaveScreenShot(d.Hwnd(), "dialog-edit-search-template-html-reloaded");
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    script.On(1, [&](CDialogDriver::Dialog& d) { EXPECT_EQ(d.Caption(), "Start Downloading"); });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    EXPECT_EQ(viewClass, "HtmlViewCtrl");
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(before, kOldPage);
    EXPECT_EQ(after, kNewPage);
    EXPECT_EQ(editor.Page(), kNewPage);
    server.Stop();
}

TEST_F(WebPageViews, ReloadFromAFailingServerSaysSoAndKeepsThePage) {
    CLoopbackHttpServer server(0);
    server.Start();
    MakeColumn(server.Url("/gone.html")); // 404
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kOldPage, m_column.GetUrl(), 135, &m_column);
    std::string message;
    std::string after;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        HWND view = CurrentEditorPage(d.Hwnd());
        CDialogDriver::Dialog(view, 0).Click(IDC_VIEW_RELOAD); // dialogs 1 and 2
        after = WindowText(::GetDlgItem(view, IDC_VIEW_SOURCE));
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    script.On(1, [&](CDialogDriver::Dialog&) {});
    script.On(2, [&](CDialogDriver::Dialog& d) {
        message = d.Caption();
        SaveScreenShot(d.Hwnd(), "message-web-reload-failed");
        d.Click(IDOK);
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    EXPECT_EQ(message, "error");
    EXPECT_EQ(after, kOldPage);
    server.Stop();
}

TEST_F(WebPageViews, WebPageViewOpensAndDegradesWithoutAnHtmlEngine) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    MakeColumn("http://127.0.0.1:1/page.html");
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kOldPage, m_column.GetUrl(), 135, &m_column,
                                 CSearchTemplateEditor::PageView::Browser);
    std::string pageTitle;
    std::string buildMessage;
    std::string pattern;
    bool hostShown = false;
    RECT host = {};
    RECT reload = {};
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        HWND view = CurrentEditorPage(d.Hwnd());
        char title[64] = {};
        ::GetWindowTextA(view, title, sizeof title);
        pageTitle = title;
        HWND hostWindow = ::GetDlgItem(view, IDC_VIEW_SOURCE);
        hostShown = hostWindow && ::IsWindowVisible(hostWindow);
        ::GetWindowRect(hostWindow, &host);
        ::GetWindowRect(::GetDlgItem(view, IDC_VIEW_RELOAD), &reload);
        ::UpdateWindow(d.Hwnd());
        SaveScreenShot(d.Hwnd(), "dialog-edit-search-template-web-page");
        // No document to select in: "Build" says so (dialog 1).
        CDialogDriver::Dialog(view, 0).Click(IDC_VIEW_BUILD);
        HWND props = nullptr;
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 0, 0);
        props = CurrentEditorPage(d.Hwnd());
        char text[256] = {};
        ::GetDlgItemTextA(props, IDC_STP_PATTERN, text, sizeof text);
        pattern = text;
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    script.On(1, [&](CDialogDriver::Dialog& d) {
        buildMessage = d.Caption();
        SaveScreenShot(d.Hwnd(), "message-web-build-failed");
        d.Click(IDOK);
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    EXPECT_EQ(pageTitle, "Web Page");
    EXPECT_TRUE(hostShown);
    EXPECT_LT(host.bottom, reload.top); // the browser ends above the buttons
    EXPECT_EQ(buildMessage, "error");
    EXPECT_EQ(pattern, "");
    ::OleUninitialize();
}

} // namespace

TEST_F(WebPageViews, BothViewsAreOfferedWhereTheHtmlEngineExists) {
    MakeColumn("http://127.0.0.1:1/page.html");
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kOldPage, m_column.GetUrl(), 135, &m_column,
                                 CSearchTemplateEditor::PageView::Both);
    std::vector<std::string> titles;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        HWND tabs = reinterpret_cast<HWND>(::SendMessageA(d.Hwnd(), PSM_GETTABCONTROL, 0, 0));
        const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            titles.push_back(text);
        }
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    CDialogDriver driver(script.Script());
    EXPECT_FALSE(editor.Run(nullptr));
    // Without the engine (as under the test runs) the source view stands alone.
    if (CWebPageView::HtmlEngineAvailable())
        EXPECT_EQ(titles,
                  (std::vector<std::string>{"Search Template Properties", "Web Page", "Html"}));
    else
        EXPECT_EQ(titles, (std::vector<std::string>{"Search Template Properties", "Html"}));
}
