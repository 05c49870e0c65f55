// The blog editor's own Post against a real blog service: Python's xmlrpc.server on 127.0.0.1
// (run_with_server.py passes its port in GP_BLOG_TEST_PORT), which keeps each request body as
// it arrived. What was typed (in the title box, the account's boxes, the Html tab's editing
// component, or the design view's document) reaches the service as the UTF-8 of what was
// typed, under every encoding setting, with "Convert to utf-8" on or off. A post published without
// its category is not posted again.
#include <winsock2.h>

#include "blog/win/BlogEditorFrame.h"
#include "blog/win/BlogTasks.h"
#include "columns/Settings.h"
#include "foundation/Charset.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcText.h"

#include <Scintilla.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Base() {
    const char* port = std::getenv("GP_BLOG_TEST_PORT");
    return std::string("http://127.0.0.1:") + (port ? port : "1");
}

std::string HostPort() {
    const char* port = std::getenv("GP_BLOG_TEST_PORT");
    return std::string("127.0.0.1:") + (port ? port : "1");
}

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

std::vector<std::string> Strings(const XMLRPC::MethodResponse& response) {
    std::vector<std::string> out;
    const XMLRPC::ArrayValue& list = response.GetValue().AsArray();
    for (std::size_t i = 0; i < list.Size(); ++i)
        out.push_back(list.At(i).AsString().GetString());
    return out;
}

// The calls as the service read them, and the bodies as they arrived.
std::vector<std::string> Received() {
    return Strings(Control("test.received"));
}

std::vector<std::string> RawBodies() {
    std::vector<std::string> out;
    for (const std::string& hex : Strings(Control("test.raw"))) {
        std::string bytes;
        for (std::size_t j = 0; j + 1 < hex.size(); j += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(j, 2), nullptr, 16));
        out.push_back(bytes);
    }
    return out;
}

std::string Utf8(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n,
                          nullptr, nullptr);
    return out;
}

// The design view's document: what the user typed there is its body, in UTF-8.
class CDocumentPane : public IBlogBrowserPane {
public:
    ~CDocumentPane() override {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    HWND CreatePane(HWND parent, UINT id) override {
        m_hWnd =
            ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        return m_hWnd;
    }
    HWND GetPaneWindow() const override { return m_hWnd; }
    bool SetBodyHtml(const std::string& html) override {
        body = html;
        return true;
    }
    bool GetBodyHtml(std::string& html) override {
        html = body;
        return true;
    }
    bool QueryCommand(const std::string&, bool& supported, bool& enabled) override {
        supported = enabled = true;
        return true;
    }
    bool ExecCommand(const std::string&, const std::string*) override { return true; }
    bool GetBlockFormats(std::vector<std::string>&) override { return false; }
    bool QueryBlockFormat(bool&, bool&) override { return false; }
    bool SetBlockFormat(const std::string&) override { return false; }
    bool GetSelectionHtml(std::string& html) override {
        html.clear();
        return true;
    }
    bool PasteHtml(const std::string& html) override {
        body += html;
        return true;
    }

    std::string body;

private:
    HWND m_hWnd = nullptr;
};

class CDocumentFactory : public IBlogBrowserFactory {
public:
    std::unique_ptr<IBlogBrowserPane> MakePane(bool design) override {
        if (!design)
            return nullptr;
        auto pane = std::make_unique<CDocumentPane>();
        document = pane.get();
        return pane;
    }
    CDocumentPane* document = nullptr;
};

class BlogEditorPost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, std::getenv("GP_BLOG_TEST_PORT")) << "run through the ctest wrapper";
        m_saved = g_Settings.blogger;
        m_savedEncoding = g_Settings.encoding;
        g_Settings.blogger.tool = "built in";
        g_Settings.blogger.service = "Blogger";
        g_Settings.blogger.host = HostPort();
        g_Settings.blogger.page = "/api/RPC2";
        g_Settings.blogger.user = "writer";
        g_Settings.blogger.password = "secret";
        ASSERT_TRUE(RegisterEditingComponent());
        ASSERT_NE(nullptr, editor.CreateEditor());
        ASSERT_NE(nullptr, factory.document);
        SetBlogMessageSink([this](const std::string& caption, const std::string& text) {
            shown.push_back(caption + ": " + text);
        });
        Control("test.reset");
    }
    void TearDown() override {
        SetBlogMessageSink(nullptr);
        g_Settings.blogger = m_saved;
        g_Settings.encoding = m_savedEncoding;
    }
    void Command(int id) { editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Typed into the Html tab, one character at a time, as a keyboard or an input method
    // sends them whatever the window's kind (WM_UNICHAR: the code point itself).
    void TypeInSource(const std::wstring& text) {
        HWND source = editor.SourceView().m_hWnd;
        editor.SourceView().Send(SCI_CLEARALL);
        for (wchar_t c : text)
            ::SendMessageW(source, WM_UNICHAR, c, 1);
    }

    CDocumentFactory factory;
    CBlogEditorFrame editor{&factory};
    std::vector<std::string> shown;

private:
    CSettings::Blogger m_saved;
    int m_savedEncoding = 0;
};

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchChildId(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (::GetDlgCtrlID(child) != search->id)
        return TRUE;
    search->found = child;
    return FALSE;
}

HWND FindChildById(HWND parent, int id) {
    ChildSearch search{id, nullptr};
    ::EnumChildWindows(parent, MatchChildId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every encoding setting, "Convert to utf-8" on and off, the entry typed in the Html tab or in
// the design view, the title typed into the title box and the account typed into the settings
// (both the system's code page, Windows-1252 here): the service reads the UTF-8 of what was
// typed, every character of it (those outside the setting's code page too), in a request that
// is UTF-8 throughout.
TEST_F(BlogEditorPost, WhatWasTypedArrivesAsWritten) {
    ASSERT_EQ(CharsetCp1252, GetSystemCharsetKind());
    const std::wstring everywhere = L" Caf\u00E9 \u041A\u0443\u0445\u043D\u044F \u20AC";
    const struct Case {
        int encoding;
        std::wstring body;
    } cases[] = {
        {0, L"<p>Cr\u00E8me br\u00FBl\u00E9e \u2013 \u20AC 5</p>"},
        {1, L"<p>Cr\u00E8me br\u00FBl\u00E9e \u2013 \u20AC 5</p>"},
        {2, L"<p>\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440 \u2013 ok</p>"},
        {3, L"<p>\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440</p>"},
        {5, L"<p>\u0141\u00F3d\u017A \u017C\u00F3\u0142\u0107</p>"},
        {8, L"<p>\u0104\u017Euolas \u0117jo</p>"},
        {9, L"<p>\u0645\u0631\u062D\u0628\u0627</p>"},
    };
    // Typed on the keyboard into the title box (characters of the system's code page).
    const std::wstring title = L"Zo\u00E9 \u00C0 la carte \u20AC";
    const std::string titleUtf8 = Utf8(title);
    const HWND titleBox = FindChildById(editor.m_hWnd, IDC_BLOG_TITLE);
    ASSERT_NE(nullptr, titleBox);
    g_Settings.blogger.user = "Zo\xE9";
    g_Settings.blogger.password = "p\xE4ss";
    for (const Case& c : cases) {
        for (bool utf8 : {true, false}) {
            for (bool design : {false, true}) {
                const std::string what = "encoding " + std::to_string(c.encoding) +
                                         (utf8 ? " utf-8" : " code page") +
                                         (design ? " design view" : " Html tab");
                g_Settings.encoding = c.encoding;
                g_Settings.blogger.utf8 = utf8;
                Control("test.reset");
                shown.clear();
                editor.LoadPost(std::string(), std::string());
                for (wchar_t ch : title)
                    ::SendMessageW(titleBox, WM_CHAR, ch, 1);
                const std::wstring body = c.body + everywhere;
                if (design) {
                    editor.SelectView(CBlogEditorFrame::kDesignView);
                    factory.document->body = Utf8(body);
                } else {
                    editor.SelectView(CBlogEditorFrame::kSourceView);
                    TypeInSource(body);
                    // The component holds what was typed, in UTF-8.
                    ASSERT_EQ(static_cast<LRESULT>(Utf8(body).size()),
                              editor.SourceView().Send(SCI_GETLENGTH))
                        << what;
                }
                Command(ID_BLOG_POST);
                EXPECT_TRUE(shown.empty()) << what << ": " << (shown.empty() ? "" : shown[0]);
                const std::string content = Utf8(body) + "<title>" + titleUtf8 + "</title>";
                // As Python's xmlrpc.client read the calls.
                const std::vector<std::string> received = Received();
                ASSERT_EQ(2u, received.size()) << what;
                EXPECT_NE(std::string::npos,
                          received[0].find(",string:Zo\xC3\xA9,string:p\xC3\xA4ss)"))
                    << what << "\n"
                    << received[0];
                EXPECT_NE(std::string::npos,
                          received[1].find(",string:Zo\xC3\xA9,string:p\xC3\xA4ss,string:" +
                                           content + ",boolean:1)"))
                    << what << "\n"
                    << received[1];
                // The bytes as they arrived.
                const std::vector<std::string> bodies = RawBodies();
                ASSERT_EQ(2u, bodies.size()) << what;
                EXPECT_TRUE(IsValidUtf8(bodies[1])) << what;
                EXPECT_NE(std::string::npos, bodies[1].find(XMLRPC::EscapeText(content)))
                    << what << "\n"
                    << bodies[1];
                // Posted: the editor is empty again.
                EXPECT_EQ("", editor.GetBody()) << what;
            }
        }
    }
}

// A post published without its category: the user is told, the editor empties as after any
// published entry, and a second Post publishes nothing twice.
TEST_F(BlogEditorPost, PublishedWithoutItsCategoryIsNotPostedAgain) {
    g_Settings.blogger.service = "Movable Type";
    g_Settings.blogger.page = "/mt/mt-xmlrpc.cgi";
    Command(ID_BLOG_RELOAD_CATEGORIES);
    HWND box = ::GetDlgItem(editor.PostBar().m_hWnd, IDC_BLOG_CATEGORY);
    ASSERT_NE(CB_ERR, ::SendMessageA(box, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("NoId")));
    ASSERT_EQ("NoId", editor.PostBar().GetCategory());
    Control("test.reset");
    editor.LoadPost("<p>entry</p>", "t");
    Command(ID_BLOG_POST);
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("The entry was published, but without its category"))
        << shown[0];
    EXPECT_EQ("", editor.GetBody());
    Command(ID_BLOG_POST);
    std::size_t posts = 0;
    for (const std::string& call : Received())
        posts += call.find("blogger.newPost(") == 0 ? 1 : 0;
    EXPECT_EQ(1u, posts);
}

} // namespace
