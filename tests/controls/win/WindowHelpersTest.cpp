// Window helpers: the process-wide filter chain, placement restore only on the screen,
// toolbar button texts, tool-tip texts by command id and gripper-less rebar bands.
#include "controls/win/LanguageTable.h"
#include "controls/win/MessageFilterChain.h"
#include "controls/win/WindowHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Records each filter call in order as "name:extra"; the test clears it before the dispatch it
// checks.
std::vector<std::string> g_calls;

// A filter that handles only one message id. It answers m_answer when it handles the message and
// 99 when it declines, so a declined answer would show up if the chain returned it.
class CNamedFilter : public CChainedMessageFilter {
public:
    CNamedFilter(std::string name, UINT takes, LRESULT answer)
        : m_name(std::move(name)), m_takes(takes), m_answer(answer) {}
    LRESULT FilterMessage(MSG* msg, LPARAM extra, bool& handled) override {
        // Logging comes before the decision, so the log shows every filter that was asked,
        // including those that declined.
        g_calls.push_back(m_name + ":" + std::to_string(extra));
        handled = msg->message == m_takes;
        return handled ? m_answer : 99;
    }

private:
    std::string m_name;
    UINT m_takes;
    LRESULT m_answer;
};

// A top-level window at (10, 10), 400x300, that is never shown.
HWND MakeFrame() {
    return ::CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr,
                             nullptr, ::GetModuleHandleA(nullptr), nullptr);
}
} // namespace

// The chain is a single instance shared by the process. The filters here live on the stack, so
// they are removed before the test ends and the chain is left empty.
TEST(MessageFilterChain, FirstFilterThatHandlesEndsTheWalk) {
    CMessageFilterChain& chain = CMessageFilterChain::Instance();
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    // handled starts true to show that Dispatch sets it to false when there are no filters.
    bool handled = true;
    EXPECT_EQ(chain.Dispatch(&msg, 5, handled), 0);
    EXPECT_FALSE(handled); // no filters: 0 and not handled

    CNamedFilter first("first", WM_CHAR, 1), second("second", WM_KEYDOWN, 2),
        third("third", WM_KEYDOWN, 3);
    chain.Add(&first);
    chain.Add(&second);
    chain.Add(&third);
    g_calls.clear();
    // first declines WM_KEYDOWN and second handles it with 2, so third is never asked; each asked
    // filter receives extra 7.
    EXPECT_EQ(chain.Dispatch(&msg, 7, handled), 2);
    EXPECT_TRUE(handled);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first:7", "second:7"}));

    msg.message = WM_PAINT;
    // All three decline WM_PAINT and answer 99, yet Dispatch returns 0.
    EXPECT_EQ(chain.Dispatch(&msg, 0, handled), 0); // a declined answer is not returned
    EXPECT_FALSE(handled);
    chain.Remove(&first);
    chain.Remove(&second);
    chain.Remove(&third);
    EXPECT_EQ(chain.Size(), 0u);
}

TEST(WindowHelpers, PlacementIsRestoredOnlyOnThePrimaryScreen) {
    SIZE screen = {1280, 1024};
    // With a 1280x1024 screen, a rectangle passes when it is non-empty and overlaps the screen at
    // least in part.
    EXPECT_TRUE(IsPlacementOnScreen(RECT{100, 100, 500, 400}, screen));
    EXPECT_TRUE(IsPlacementOnScreen(RECT{-300, -20, 10, 300}, screen));  // partly on it
    EXPECT_FALSE(IsPlacementOnScreen(RECT{1300, 0, 1900, 600}, screen)); // a second monitor
    EXPECT_FALSE(IsPlacementOnScreen(RECT{100, 100, 100, 400}, screen)); // empty

    HWND frame = MakeFrame();
    ASSERT_TRUE(frame);
    WINDOWPLACEMENT saved = {};
    saved.length = sizeof(saved);
    saved.showCmd = SW_HIDE;
    int right = ::GetSystemMetrics(SM_CXSCREEN);
    // The position is placed just right of the primary screen's width, so it is refused and the
    // frame keeps its created left edge of 10.
    saved.rcNormalPosition = RECT{right + 10, 0, right + 400, 300};
    EXPECT_FALSE(RestoreWindowPlacement(saved, frame));
    RECT rc;
    ::GetWindowRect(frame, &rc);
    EXPECT_EQ(rc.left, 10);
    saved.rcNormalPosition = RECT{0, 0, 0, 0};
    EXPECT_FALSE(RestoreWindowPlacement(saved, frame));
    // An on-screen rectangle is applied, as GetWindowPlacement then shows.
    saved.rcNormalPosition = RECT{50, 60, 350, 260};
    EXPECT_TRUE(RestoreWindowPlacement(saved, frame));
    WINDOWPLACEMENT now = {};
    now.length = sizeof(now);
    ::GetWindowPlacement(frame, &now);
    EXPECT_EQ(now.rcNormalPosition.left, 50);
    EXPECT_EQ(now.rcNormalPosition.bottom, 260);
    ::DestroyWindow(frame);
}

TEST(WindowHelpers, ToolTipTextsComeFromTheInterfaceTexts) {
    NMTTDISPINFOA request = {};
    // Filling szText with "stale" shows that the handler clears it for id 0.
    std::strcpy(request.szText, "stale");
    request.hdr.idFrom = 0;
    OnToolTipGetDispInfo(&request);
    EXPECT_STREQ(request.szText, "");

    request.hdr.idFrom = 523;
    OnToolTipGetDispInfo(&request);
    EXPECT_STREQ(request.lpszText, "OK");

    // With TTF_IDISHWND the id is a window handle, so no command text is given and szText ends up
    // empty.
    request.uFlags = TTF_IDISHWND;
    OnToolTipGetDispInfo(&request);
    EXPECT_STREQ(request.szText, "");

    request.uFlags = 0;
    request.hdr.idFrom = 40001;
    // szText holds 80 chars, so the 200-char string is cut to 79 chars plus the terminator.
    CLanguageTable::Instance().SetString(40001, std::string(200, 'x'));
    OnToolTipGetDispInfo(&request);
    EXPECT_EQ(std::string(request.szText), std::string(79, 'x'));
    // Clearing the table keeps the entry from reaching other tests.
    CLanguageTable::Instance().Clear();
}

TEST(WindowHelpers, ToolbarButtonGetsItsText) {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&init);
    HWND frame = MakeFrame();
    HWND toolbar =
        ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_LIST, 0, 0, 0,
                          0, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(toolbar);
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button = {};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = 3001;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    ASSERT_TRUE(::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)));
    // Besides the text, the helper has to turn on the autosize and show-text styles, which are
    // read back below.
    SetToolbarButtonText(toolbar, 3001, "Update");

    char text[64] = {};
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_TEXT;
    info.pszText = text;
    info.cchText = sizeof(text);
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, 3001, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "Update");
    EXPECT_EQ(info.fsStyle & (BTNS_AUTOSIZE | BTNS_SHOWTEXT), BTNS_AUTOSIZE | BTNS_SHOWTEXT);
    ::DestroyWindow(frame);
}

TEST(WindowHelpers, RebarBandsLoseTheirGrippers) {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&init);
    HWND frame = MakeFrame();
    HWND rebar = ::CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 30,
                                   frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(rebar);
    HWND children[2];
    for (HWND& child : children) {
        child = ::CreateWindowExA(0, "STATIC", "band", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, rebar,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD | RBBIM_STYLE | RBBIM_CHILDSIZE;
        // Every band starts with a forced gripper. The call below names only the second band's
        // child, yet the loop checks that both bands lose their gripper and stay visible.
        band.fStyle = RBBS_GRIPPERALWAYS;
        band.hwndChild = child;
        band.cyMinChild = 20;
        ::SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(&band));
    }
    LockRebarBands(children[1]);
    for (int i = 0; i < 2; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_STYLE | RBBIM_CHILD;
        ::SendMessageA(rebar, RB_GETBANDINFOA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&band));
        EXPECT_TRUE(band.fStyle & RBBS_NOGRIPPER) << i;
        EXPECT_EQ(band.hwndChild, children[i]);
        EXPECT_FALSE(band.fStyle & RBBS_HIDDEN);
    }
    ::DestroyWindow(frame);
}
