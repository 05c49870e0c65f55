// The search template editor's page views and its page download, against a server on
// 127.0.0.1: "Downloading Feed" ending with 1 after a download, with 2 for a failing server and
// at once on Cancel (the abandoned download ending later harms nothing); "Reload" in the "Html"
// view replacing the text of the editing component, which holds the page read-only; the
// "Web Page" view opening with or without an HTML engine; "Search" over a large page running
// apart from the window and cancelled. Every dialog is photographed.
#include "tests/mainwindow/win/LoopbackHttpServer.h" // winsock2.h before windows.h

#include "columns/CachePaths.h"
#include "columns/PageDownloadTask.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "dialogs/win/DownloadingFeedDialog.h"
#include "dialogs/win/HelpTopic.h"
#include "dialogs/win/OutputTemplateDialog.h"
#include "dialogs/win/SearchTemplateEditor.h"
#include "dialogs/win/WebPageView.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTask.h"
#include "resources/MoreDialogIds.h"
#include "resources/WebEditorIds.h"
#include "tests/controls/win/ScreenShot.h"
#include "tests/dialogs/win/SheetTestSupport.h"
#include "tests/support/TestSupport.h"

#include <Scintilla.h>
#include <atomic>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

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

// Whether the calling thread's windows answer a message sent from another thread while this
// thread runs its messages.
bool AnswersAnotherThread(HWND window) {
    std::atomic<int> answered{-1};
    std::thread sender([&] {
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    });
    while (answered < 0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    sender.join();
    return answered == 1;
}

// A page of about 2 MB: two headings, then some 1,300 list records, each title a long run
// of one letter that the slow pattern's expression takes milliseconds over.
std::string LargePage() {
    std::string page = "<html><body><h1>One</h1><h1>Two</h1><ul>";
    for (int i = 0; page.size() < 2 * 1024 * 1024; ++i)
        page += "<li><a href=\"/story/" + std::to_string(i) + "\">" + std::string(1500, 'a') +
                "</a></li>\n";
    return page + "</ul></body></html>";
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

// "Search" on a template whose column's page was never downloaded fetches the page first,
// with the editor's "Downloading Feed", and lists what the template finds in it; a failed
// download, or a template without a column to fetch for, says why nothing was searched.
TEST_F(WebPageViews, SearchWithoutAPageFetchesItFirstOrSaysWhy) {
    CLoopbackHttpServer server(200);
    server.AddPage("/list.html", "text/html",
                   "<html><body><ul><li><a href=\"/1\">One</a></li>"
                   "<li><a href=\"/2\">Two</a></li><li><a href=\"/3\">Three</a></li>"
                   "</ul></body></html>");
    server.Start();
    const struct {
        const char* path; // nullptr: no column
        int rows;
        std::vector<std::string> dialogs; // the captions of the dialogs that come up
        const char* shot;
    } cases[] = {
        {"/list.html", 3, {"Start Downloading"}, "dialog-edit-search-template-fetched"},
        {"/gone.html", 0, {"Start Downloading", "error"}, nullptr},
        {nullptr, 0, {"error"}, "message-web-no-page-to-search"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "no column");
        MakeColumn(server.Url(c.path ? c.path : "/list.html"));
        std::filesystem::remove(std::filesystem::u8path(m_column.GetCachePath()));
        CSearchTemplate search;
        ASSERT_TRUE(search.SetPattern("<li><a href=\"{link}\">{title}</a></li>", 135));
        CSearchTemplateEditor editor(search, std::string(), m_column.GetUrl(), 135,
                                     c.path ? &m_column : nullptr);
        int rows = -1;
        std::vector<std::string> captions;
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            HWND props = CurrentEditorPage(d.Hwnd());
            CDialogDriver::Dialog(props, 0).Click(IDC_STP_SEARCH);
            rows = static_cast<int>(
                ::SendDlgItemMessageA(props, IDC_STP_OUTPUT, LVM_GETITEMCOUNT, 0, 0));
            if (c.shot && rows > 0) {
                ::UpdateWindow(d.Hwnd());
                SaveScreenShot(d.Hwnd(), c.shot);
            }
            ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        for (int i = 1; i <= 2; ++i)
            script.On(i, [&](CDialogDriver::Dialog& d) {
                if (d.HasItem(IDC_TASK_PROGRESS_BAR))
                    return; // the search's progress, which ends by itself
                captions.push_back(d.Caption());
                if (d.Caption() == "error") {
                    if (c.shot)
                        SaveScreenShot(d.Hwnd(), c.shot);
                    d.Click(IDOK);
                }
            });
        CDialogDriver driver(script.Script());
        EXPECT_FALSE(editor.Run(nullptr));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(captions, c.dialogs);
        EXPECT_EQ(editor.Page().empty(), c.rows == 0);
    }
    server.Stop();
}

// "Search" over a large page runs the match apart from the window, under "Searching the page,
// please wait...": the window answers meanwhile, and Cancel stops the match and leaves the
// result list as the last search filled it.
TEST_F(WebPageViews, SearchOverALargePageCanBeCancelledAndKeepsTheList) {
    ASSERT_TRUE(CDialogTask::WaitForAbandoned(10000));
    MakeColumn("http://127.0.0.1:1/page.html");
    CSearchTemplate search;
    ASSERT_TRUE(search.SetPattern("<h1>{head}</h1>", 135));
    const std::string page = LargePage();
    std::vector<std::string> firstRows;
    int rowsAfterCancel = -1;
    int columnsAfterCancel = -1;
    std::string caption;
    std::string text;
    bool answered = false;
    {
        CSearchTemplateEditor editor(search, page, m_column.GetUrl(), 135, &m_column);
        CScripted script;
        script.On(0, [&](CDialogDriver::Dialog& d) {
            HWND props = CurrentEditorPage(d.Hwnd());
            CDialogDriver::Dialog properties(props, 0);
            properties.Click(IDC_STP_SEARCH); // dialog 1: a few records, found at once
            HWND list = ::GetDlgItem(props, IDC_STP_OUTPUT);
            for (int row = 0; row < ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
                char cell[64] = {};
                LVITEMA item = {};
                item.pszText = cell;
                item.cchTextMax = sizeof cell;
                ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                               reinterpret_cast<LPARAM>(&item));
                firstRows.push_back(cell);
            }
            properties.SetText(IDC_STP_PATTERN,
                               "<li><a href=\"{link}\">{title regexp=\"{(a*)*b}\"}</a></li>");
            properties.Click(IDC_STP_SEARCH); // dialog 2: many records, cancelled
            rowsAfterCancel = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            columnsAfterCancel = static_cast<int>(
                ::SendMessageA(reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0)),
                               HDM_GETITEMCOUNT, 0, 0));
            ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        script.On(1, [](CDialogDriver::Dialog&) {});
        script.On(2, [&](CDialogDriver::Dialog& d) {
            caption = d.Caption();
            text = d.Text(IDC_TASK_PROGRESS_TEXT);
            answered = AnswersAnotherThread(::GetParent(d.Hwnd()));
            Photograph(d.Hwnd(), "dialog-edit-search-template-searching");
            d.Click(IDCANCEL);
        });
        CDialogDriver driver(script.Script());
        EXPECT_FALSE(editor.Run(nullptr));
    }
    // The editor is gone; the abandoned match still ends on its own, touching nothing of it.
    EXPECT_TRUE(CDialogTask::WaitForAbandoned(10000));
    EXPECT_EQ(firstRows, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(caption, "Edit Search Template");
    EXPECT_EQ(text, "Searching the page, please wait...");
    EXPECT_TRUE(answered);
    EXPECT_EQ(rowsAfterCancel, 2);
    EXPECT_EQ(columnsAfterCancel, 1);
    EXPECT_TRUE(search.GetResults().empty());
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

// The template editors' help stays with the editor that asked for it: both pages of the
// search template editor and the output template dialog hand their window to the help.
TEST_F(WebPageViews, TemplateEditorsHelpIsOwnedByTheEditor) {
    MakeColumn("http://127.0.0.1:1/page.html");
    std::vector<std::pair<HWND, std::string>> asked;
    SetHelpRunner(
        [&](HWND owner, const std::string& path, UINT) { asked.emplace_back(owner, path); });
    CSearchTemplate search;
    CSearchTemplateEditor editor(search, kOldPage, m_column.GetUrl(), 135, &m_column);
    HWND sheet = nullptr;
    CScripted script;
    script.On(0, [&](CDialogDriver::Dialog& d) {
        sheet = d.Hwnd();
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_HELP, 0);
        ::SendMessageA(d.Hwnd(), PSM_SETCURSEL, 1, 0);
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_HELP, 0);
        ::SendMessageA(d.Hwnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    {
        CDialogDriver driver(script.Script());
        editor.Run(nullptr);
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, sheet);
    EXPECT_NE(asked[0].second.find("edit_search_pattern.htm#search_prop"), std::string::npos);
    EXPECT_EQ(asked[1].first, sheet);
    EXPECT_NE(asked[1].second.find("edit_search_pattern.htm#search_source"), std::string::npos);

    asked.clear();
    COutputTemplate output;
    COutputTemplateDialog dialog(output, m_column);
    HWND shown = nullptr;
    {
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            shown = d.Hwnd();
            d.Click(IDC_OTP_HELP);
            d.Click(IDCANCEL);
        });
        dialog.DoModal(nullptr);
    }
    SetHelpRunner(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, shown);
    EXPECT_NE(asked[0].second.find("edit_output_pattern.htm"), std::string::npos);
}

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
