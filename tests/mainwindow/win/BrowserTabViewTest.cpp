// A browser tab's events fed with fabricated DISPPARAMS under Wine: the title reaches the
// frame only once the tab is in the strip, a subscribe link asks (Yes subscribes and closes
// the tab, No lets the page load), the system's browser takes web addresses only, new windows
// are suppressed, handed to the frame, or given the frame's browser without being cancelled,
// and the back and forward states follow the browser.
#include "columns/Settings.h"
#include "framework/win/Bstr.h"
#include "framework/win/WindowImpl.h"
#include "mainwindow/FrameMessages.h"
#include "mainwindow/win/BrowserTabView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for the frame: keeps what the tab sends and posts.
class CTabOwner : public CWindowImpl {
    DECLARE_WND_CLASS("GpTestTabOwner")
public:
    std::vector<std::string> log;
    IDispatch* handBack = nullptr;

    BEGIN_MSG_MAP(CTabOwner)
    MESSAGE_HANDLER(UWM_OPENURL, OnText)
    MESSAGE_HANDLER(UWM_SETTABTITLE, OnText)
    MESSAGE_HANDLER(UWM_SUBSCRIBETAB, OnText)
    MESSAGE_HANDLER(UWM_ADDBROWSERTAB, OnPlain)
    MESSAGE_HANDLER(UWM_CLOSEBROWSERTAB, OnPlain)
    MESSAGE_HANDLER(UWM_NEWBROWSERTAB, OnNewTab)
    END_MSG_MAP()

private:
    LRESULT OnText(UINT msg, WPARAM w, LPARAM, bool&) {
        log.push_back(std::to_string(msg - kUserBase) + " " + reinterpret_cast<const char*>(w));
        return 0;
    }
    LRESULT OnPlain(UINT msg, WPARAM, LPARAM, bool&) {
        log.push_back(std::to_string(msg - kUserBase));
        return 0;
    }
    LRESULT OnNewTab(UINT, WPARAM, LPARAM l, bool&) {
        log.push_back("129");
        if (auto** target = reinterpret_cast<IDispatch**>(l); target && handBack) {
            handBack->AddRef();
            *target = handBack;
        }
        return 1;
    }
};

// The subscribe question answered by the test.
class CAnsweredTab : public CBrowserTabView {
public:
    using CBrowserTabView::CBrowserTabView;
    bool yes = false;
    std::vector<std::string> questions;

protected:
    bool AskSubscribe(const std::string& feed) override {
        questions.push_back(feed);
        return yes;
    }
};

class BrowserTabViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        RECT rect = {0, 0, 400, 300};
        ASSERT_NE(m_owner.Create(nullptr, rect, "owner", WS_OVERLAPPEDWINDOW), nullptr);
        g_Settings.externalBrowser = false;
    }
    void TearDown() override {
        g_Settings.externalBrowser = false;
        m_owner.DestroyWindow();
        ::OleUninitialize();
    }

    // Fires a browser event with its arguments in declaration order.
    static HRESULT Fire(CBrowserTabView& tab, DISPID id, std::vector<VARIANT> args) {
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        return static_cast<IDispatch*>(tab.External())
            ->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                     nullptr);
    }
    static VARIANT Text(const Bstr& text) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = text.Get();
        return v;
    }
    static VARIANT Empty() {
        VARIANT v;
        ::VariantInit(&v);
        return v;
    }
    // BeforeNavigate2 for the address: true when the tab cancelled it.
    static bool Navigate(CBrowserTabView& tab, const char* address) {
        Bstr url{std::string(address)};
        VARIANT_BOOL cancel = VARIANT_FALSE;
        VARIANT cancelArg;
        ::VariantInit(&cancelArg);
        cancelArg.vt = VT_BYREF | VT_BOOL;
        cancelArg.pboolVal = &cancel;
        EXPECT_EQ(Fire(tab, CExternalDispatch::BeforeNavigate2,
                       {Empty(), Text(url), Empty(), Empty(), Empty(), Empty(), cancelArg}),
                  S_OK);
        return cancel == VARIANT_TRUE;
    }
    // NewWindow2: the browser handed back (if any) and whether the window was cancelled.
    static bool NewWindow(CBrowserTabView& tab, IDispatch*& made) {
        made = nullptr;
        VARIANT windowArg;
        ::VariantInit(&windowArg);
        windowArg.vt = VT_BYREF | VT_DISPATCH;
        windowArg.ppdispVal = &made;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        VARIANT cancelArg;
        ::VariantInit(&cancelArg);
        cancelArg.vt = VT_BYREF | VT_BOOL;
        cancelArg.pboolVal = &cancel;
        EXPECT_EQ(Fire(tab, CExternalDispatch::NewWindow2, {windowArg, cancelArg}), S_OK);
        return cancel == VARIANT_TRUE;
    }
    void Drain() {
        MSG msg;
        while (::PeekMessageA(&msg, m_owner.m_hWnd, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }

    CTabOwner m_owner;
};

TEST_F(BrowserTabViewTest, TitlesReachTheFrameOnceRegistered) {
    CBrowserTabView tab(m_owner.m_hWnd);
    ASSERT_NE(tab.CreateHost(m_owner.m_hWnd), nullptr);
    Bstr title("First title");
    EXPECT_EQ(Fire(tab, CExternalDispatch::TitleChange, {Text(title)}), S_OK);
    EXPECT_EQ(tab.GetTitle(), "First title");
    EXPECT_TRUE(m_owner.log.empty());
    tab.SetRegistered(true);
    Bstr second("Second title");
    EXPECT_EQ(Fire(tab, CExternalDispatch::TitleChange, {Text(second)}), S_OK);
    ASSERT_EQ(m_owner.log.size(), 1u);
    EXPECT_EQ(m_owner.log[0], "106 Second title");

    // The browser's command states: 1 forward, 2 back.
    VARIANT command = Empty(), enabled = Empty();
    command.vt = VT_I4;
    command.lVal = 2;
    enabled.vt = VT_BOOL;
    enabled.boolVal = VARIANT_TRUE;
    EXPECT_EQ(Fire(tab, CExternalDispatch::CommandStateChange, {command, enabled}), S_OK);
    EXPECT_TRUE(tab.CanGoBack());
    EXPECT_FALSE(tab.CanGoForward());
    command.lVal = 1;
    EXPECT_EQ(Fire(tab, CExternalDispatch::CommandStateChange, {command, enabled}), S_OK);
    EXPECT_TRUE(tab.CanGoForward());
}

TEST_F(BrowserTabViewTest, NavigationsAskForFeedsAndGoOutsideOnlyForWebAddresses) {
    // No host window: only the events fired here reach the tab (Wine's browser fires its own).
    CAnsweredTab tab(m_owner.m_hWnd);

    // A page: the tab is (re)registered and the page loads.
    EXPECT_FALSE(Navigate(tab, "http://127.0.0.1:9/page.html"));
    EXPECT_EQ(tab.GetStoredLocation(), "http://127.0.0.1:9/page.html");
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"132"}));

    // A subscribe link, No: the page loads.
    m_owner.log.clear();
    EXPECT_FALSE(Navigate(tab, "feed://127.0.0.1:9/a.rss"));
    EXPECT_EQ(tab.questions, (std::vector<std::string>{"http://127.0.0.1:9/a.rss"}));
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"132"}));

    // Yes: subscribed, and the tab closes once the event is over.
    m_owner.log.clear();
    tab.yes = true;
    EXPECT_TRUE(Navigate(tab, "feed://127.0.0.1:9/b.rss"));
    Drain();
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"130 http://127.0.0.1:9/b.rss", "131"}));

    // The frame asked already for the address it sends the tab to: no second question.
    m_owner.log.clear();
    tab.questions.clear();
    tab.Navigate("feed://127.0.0.1:9/c.rss", true);
    EXPECT_FALSE(Navigate(tab, "feed://127.0.0.1:9/c.rss"));
    EXPECT_TRUE(tab.questions.empty());

    // The system's browser: web addresses go there and the tab closes; others stay.
    g_Settings.externalBrowser = true;
    m_owner.log.clear();
    EXPECT_TRUE(Navigate(tab, "https://127.0.0.1:9/out"));
    Drain();
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"116 https://127.0.0.1:9/out", "131"}));
    m_owner.log.clear();
    EXPECT_FALSE(Navigate(tab, "about:blank"));
    EXPECT_FALSE(Navigate(tab, "file:///C:/windows/system32/calc.exe"));
    Drain();
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"132", "132"}));
}

TEST_F(BrowserTabViewTest, NewWindowsAreSuppressedHandedOnOrCancelled) {
    CBrowserTabView tab(m_owner.m_hWnd);
    ASSERT_NE(tab.CreateHost(m_owner.m_hWnd), nullptr);
    IDispatch* made = nullptr;

    // The frame takes it without a browser to hand back: the browser's own window is cancelled.
    EXPECT_TRUE(NewWindow(tab, made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"129"}));

    // The frame hands back a browser: the page opens there, nothing is cancelled.
    CBrowserTabView other(m_owner.m_hWnd);
    ASSERT_NE(other.CreateHost(m_owner.m_hWnd), nullptr);
    ComPtr<IDispatch> browser = other.GetBrowserDispatch();
    ASSERT_TRUE(browser); // Wine makes the control, though it has no HTML engine
    m_owner.handBack = browser.Get();
    EXPECT_FALSE(NewWindow(tab, made));
    EXPECT_EQ(made, browser.Get());
    if (made)
        made->Release();
    m_owner.handBack = nullptr;

    // Suppressed: cancelled, the frame hears nothing.
    m_owner.log.clear();
    tab.SuppressNewWindows(true);
    EXPECT_TRUE(NewWindow(tab, made));
    EXPECT_TRUE(m_owner.log.empty());

    // With the system's browser: cancelled; without a document there is no link to send.
    tab.SuppressNewWindows(false);
    g_Settings.externalBrowser = true;
    EXPECT_TRUE(NewWindow(tab, made));
    EXPECT_TRUE(m_owner.log.empty());
}

} // namespace
