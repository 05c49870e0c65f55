// Tab strips in a hidden parent that records their notifications: inserting, deleting and
// selecting with a parent that vetoes, the close button acting only on release over it,
// scrolling by a held button, keys and tool tips; the tabbed window switching views.
#include "controls/win/TabbedWindowKinds.h"
#include "framework/win/Gdi.h"
#include "tests/controls/win/NotifyRecorder.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Only the text is set; ownership goes to InsertItem through the unique_ptr.
std::unique_ptr<CTabItem> Tab(const std::string& text) {
    auto tab = CTabItem::New();
    tab->text = text;
    return tab;
}

// Gives the centre of a layout rectangle as a client-coordinate mouse lParam, using integer
// halves; left 10, width 60, top 0 and height 24 give (40, 12).
LPARAM At(const LayoutRect& rc) {
    return MAKELPARAM(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
}

// The parent is hidden, so IsWindowVisible is false for everything: read the style bit.
bool Shown(HWND hwnd) {
    return (::GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.CreateHidden()); }
    // The handle check stops a parent that failed to create in SetUp from being destroyed.
    void TearDown() override {
        if (parent.m_hWnd)
            parent.DestroyWindow();
    }
    // The strip is 24 pixels high at the parent's top-left with control id 7; the handle is
    // returned so ASSERT_TRUE can check creation.
    HWND MakeStrip(CTabStripCtrl& strip, DWORD style, int width = 400) {
        RECT rc = {0, 0, width, 24};
        return strip.Create(parent, rc, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 7);
    }
    CNotifyRecorder parent;
};

} // namespace

// The first tab gets selected automatically, with a selection-change pair of notices; later
// inserts send only the insert notice unless asked to select.
TEST_F(TabStripTest, InsertSelectsTheFirstTabAndClampsTheIndex) {
    CEditorTabStrip strip;
    EXPECT_EQ(strip.InsertItem(Tab("lost"), 0), -1); // no window yet
    ASSERT_TRUE(MakeStrip(strip, 0));
    EXPECT_EQ(strip.InsertItem(nullptr, 0), -1);

    EXPECT_EQ(strip.InsertItem(Tab("Design"), 0), 0);
    EXPECT_EQ(strip.GetCurSel(), 0); // the only tab is selected without the flag
    EXPECT_EQ(parent.Codes(),
              (std::vector<int>{kTabNotifyInserted, kTabNotifySelChanging, kTabNotifySelChange}));
    // Notes are cleared so the next Codes() compares only this insert's notifications.
    parent.notes.clear();
    EXPECT_EQ(strip.InsertItem(Tab("Preview"), 99), 1); // past the end: appended
    EXPECT_EQ(strip.GetCurSel(), 0);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kTabNotifyInserted}));
    // The third argument selects the new tab; Preview shifts from index 1 to 2.
    EXPECT_EQ(strip.InsertItem(Tab("Source"), 1, true), 1);
    EXPECT_EQ(strip.GetCurSel(), 1);
    EXPECT_EQ(strip.GetItem(2)->text, "Preview");
    // A tab inserted before the selection keeps the same tab selected.
    strip.InsertItem(Tab("First"), 0);
    // First goes in at 0, so Source moves from 1 to 2, and the selection index moves with it.
    EXPECT_EQ(strip.GetCurSel(), 2);
    EXPECT_EQ(strip.GetItem(2)->text, "Source");
}

TEST_F(TabStripTest, ParentVetoesSelectionAndDeletion) {
    CViewTabStrip strip;
    ASSERT_TRUE(MakeStrip(strip, 0));
    strip.InsertItem(Tab("Feeds"), 0);
    strip.InsertItem(Tab("Page"), 1);
    parent.notes.clear();

    // A non-zero reply to the selection-changing notice vetoes the change: SetCurSel returns -1,
    // only that one notice is sent, and it carries the old index 0 and the new index 1.
    parent.replies[kTabNotifySelChanging] = 1;
    EXPECT_EQ(strip.SetCurSel(1), -1);
    EXPECT_EQ(strip.GetCurSel(), 0);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kTabNotifySelChanging}));
    EXPECT_EQ(parent.notes[0].first, 0);
    EXPECT_EQ(parent.notes[0].second, 1);
    parent.replies.erase(kTabNotifySelChanging);
    // A successful SetCurSel returns the selection it replaced.
    EXPECT_EQ(strip.SetCurSel(1), 0); // the previous selection
    EXPECT_EQ(strip.SetCurSel(5), 1); // past the end: unchanged
    EXPECT_EQ(strip.GetCurSel(), 1);

    parent.replies[kTabNotifyDeleting] = 1;
    EXPECT_FALSE(strip.DeleteItem(0));
    EXPECT_EQ(strip.GetItemCount(), 2);
    parent.replies.erase(kTabNotifyDeleting);
    EXPECT_FALSE(strip.DeleteItem(2));             // past the end
    // The third argument false suppresses the notice; deleting tab 0 while tab 1 is selected
    // shifts the selection down to 0.
    EXPECT_TRUE(strip.DeleteItem(0, true, false)); // before the selection, no notice
    EXPECT_EQ(strip.GetCurSel(), 0);
    EXPECT_EQ(strip.GetItem(0)->text, "Page");

    // A parent that keeps every tab does not make DeleteAllItems ask forever.
    parent.replies[kTabNotifyDeleting] = 1;
    // With every deletion vetoed, DeleteAllItems returns with the one remaining tab still there.
    strip.DeleteAllItems();
    EXPECT_EQ(strip.GetItemCount(), 1);
    parent.replies.erase(kTabNotifyDeleting);
    // Without the veto, all tabs go and the selection becomes -1.
    strip.DeleteAllItems();
    EXPECT_EQ(strip.GetItemCount(), 0);
    EXPECT_EQ(strip.GetCurSel(), -1);
}

// Each case deletes one tab with notices on and checks the new selection. "Last, fixed" moves from
// 2 to 1, the previous tab. "Before" shifts 2 to 1 when fixed but leaves the index at 2 when
// unfixed. Deleting the selected last tab unfixed leaves no selection.
TEST_F(TabStripTest, DeletingTheSelectedTabFixesTheSelection) {
    struct Case {
        const char* what;
        int count, selected, deleted;
        bool fix;
        int expected;
        std::vector<int> codes;
    } cases[] = {
        {"middle, fixed",
         3,
         1,
         1,
         true,
         1,
         {kTabNotifyDeleting, kTabNotifySelChanging, kTabNotifySelChange}},
        {"last, fixed",
         3,
         2,
         2,
         true,
         1,
         {kTabNotifyDeleting, kTabNotifySelChanging, kTabNotifySelChange}},
        {"before, fixed", 3, 2, 0, true, 1, {kTabNotifyDeleting}},
        {"after, fixed", 3, 0, 2, true, 0, {kTabNotifyDeleting}},
        {"only tab", 1, 0, 0, true, -1, {kTabNotifyDeleting}},
        {"last, unfixed", 3, 2, 2, false, -1, {kTabNotifyDeleting}},
        {"before, unfixed", 3, 2, 0, false, 2, {kTabNotifyDeleting}},
    };
    // The parent is shared, so its notes are cleared per case after the setup inserts and
    // SetCurSel.
    for (const Case& c : cases) {
        CEditorTabStrip strip;
        ASSERT_TRUE(MakeStrip(strip, 0));
        for (int i = 0; i < c.count; ++i)
            strip.InsertItem(Tab("tab " + std::to_string(i)), i);
        strip.SetCurSel(c.selected);
        parent.notes.clear();
        EXPECT_TRUE(strip.DeleteItem(c.deleted, c.fix, true)) << c.what;
        EXPECT_EQ(strip.GetCurSel(), c.expected) << c.what;
        EXPECT_EQ(parent.Codes(), c.codes) << c.what;
        // Only the fixed-selection cases send three notices; the third carries the old and new
        // index, for example 2 and 1 for "last, fixed".
        if (c.codes.size() == 3) {
            EXPECT_EQ(parent.notes[2].first, c.selected) << c.what;
            EXPECT_EQ(parent.notes[2].second, c.expected) << c.what;
        }
        // Each case destroys its strip so the next one starts with a new window.
        strip.DestroyWindow();
    }
}

TEST_F(TabStripTest, FindAddAndRemoveTabs) {
    CEditorTabStrip strip;
    ASSERT_TRUE(MakeStrip(strip, 0));
    HWND views[3];
    for (int i = 0; i < 3; ++i)
        views[i] = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                                     nullptr, nullptr);
    // A null view is refused with -1; the third argument ends up as the tab's image, as the check
    // on query.image shows.
    EXPECT_EQ(strip.AddTab(nullptr, "none"), -1);
    EXPECT_EQ(strip.AddTab(views[0], "Design", 0), 0);
    EXPECT_EQ(strip.AddTab(views[1], "Source", 1), 1);
    EXPECT_EQ(strip.AddTab(views[2], "source", 2), 2);

    CTabItem query;
    query.text = "source"; // case counts
    // A start of -1 searches from the first tab; text comparison is case-sensitive, so "source"
    // matches tab 2, not tab 1.
    EXPECT_EQ(strip.FindItem(-1, query, kTabMatchText), 2);
    EXPECT_EQ(query.view, views[2]); // the whole tab copied back
    EXPECT_EQ(query.image, 2);
    query = CTabItem();
    query.text = "Source";
    query.image = 2;
    // Every flagged field must match: "Source" has image 1, not 2, so nothing is found.
    EXPECT_EQ(strip.FindItem(-1, query, kTabMatchText | kTabMatchImage), -1);
    query.view = views[0];
    // The search begins after the start index, so tab 0, which holds views[0], is skipped.
    EXPECT_EQ(strip.FindItem(0, query, kTabMatchData), -1); // starts after tab 0

    // Removal goes by view, so a second removal of the same view finds nothing.
    EXPECT_TRUE(strip.RemoveTab(views[1]));
    EXPECT_FALSE(strip.RemoveTab(views[1]));
    EXPECT_EQ(strip.GetItemCount(), 2);
}

TEST_F(TabStripTest, ClicksKeysAndTheCloseButton) {
    CEditorTabStrip strip;
    ASSERT_TRUE(MakeStrip(strip, kTabCloseButton | kTabHotTrack));
    for (int i = 0; i < 3; ++i)
        strip.InsertItem(Tab("Tab " + std::to_string(i)), i);
    const TabLayoutResult& layout = strip.GetLayout();
    parent.notes.clear();

    // A click the parent answers with non-zero does not select.
    parent.replies[kTabNotifyClick] = 1;
    // A full press and release at tab 2's centre; the reply of 1 to the click notice keeps the
    // selection at 0.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(layout.tabs[2]));
    strip.SendMessage(WM_LBUTTONUP, 0, At(layout.tabs[2]));
    EXPECT_EQ(strip.GetCurSel(), 0);
    parent.replies.erase(kTabNotifyClick);
    parent.notes.clear();
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(layout.tabs[2]));
    strip.SendMessage(WM_LBUTTONUP, 0, At(layout.tabs[2]));
    EXPECT_EQ(strip.GetCurSel(), 2);
    EXPECT_EQ(parent.Codes(),
              (std::vector<int>{kTabNotifyClick, kTabNotifySelChanging, kTabNotifySelChange}));
    // The click notice carries the clicked index, 2.
    EXPECT_EQ(parent.notes[0].first, 2);

    // Right button: zero reply selects the tab under the point.
    strip.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(layout.tabs[1]));
    // A right button press alone changes the selection while the reply is zero.
    EXPECT_EQ(strip.GetCurSel(), 1);
    parent.replies[kTabNotifyRClick] = 1;
    strip.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(layout.tabs[0]));
    EXPECT_EQ(strip.GetCurSel(), 1);

    // Hot tracking follows the mouse.
    strip.SendMessage(WM_MOUSEMOVE, 0, At(layout.tabs[0]));
    EXPECT_EQ(strip.GetHotItem(), 0);
    strip.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(strip.GetHotItem(), -1);

    // Arrow keys walk the tabs and stop at the ends.
    EXPECT_TRUE(strip.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS);
    // The selection is at 1, so one step right reaches the last tab, 2, and a second step stays
    // there.
    strip.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(strip.GetCurSel(), 2);
    strip.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(strip.GetCurSel(), 2);
    strip.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(strip.GetCurSel(), 1);

    // The close button reports only when released over it.
    parent.notes.clear();
    // A press on the close button captures the mouse. Moving off and releasing at (2, 2) sends
    // nothing. A full click on the button sends one close notice with the selected index 1 and
    // releases the capture.
    const LPARAM close = At(layout.closeButton);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, close);
    EXPECT_EQ(::GetCapture(), strip.m_hWnd);
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2));
    strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(parent.Codes().empty());
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, close);
    strip.SendMessage(WM_LBUTTONUP, 0, close);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{kTabNotifyClose}));
    EXPECT_EQ(parent.notes[0].first, 1); // the current selection
    EXPECT_NE(::GetCapture(), strip.m_hWnd);
}

// Twelve long titles in a 300-pixel strip overflow it, so only scrolling right is possible at
// first.
TEST_F(TabStripTest, HeldScrollButtonRepeatsUntilTheLastTabShows) {
    CViewTabStrip strip;
    ASSERT_TRUE(MakeStrip(strip, kTabScrollButtons, 300));
    for (int i = 0; i < 12; ++i)
        strip.InsertItem(Tab("A long tab title " + std::to_string(i)), i);
    strip.SetCurSel(0);
    const TabLayoutResult& layout = strip.GetLayout();
    ASSERT_TRUE(layout.canScrollRight);
    ASSERT_FALSE(layout.canScrollLeft);
    // This is the offset at which the last tab shows. Being below -80 means more than two 40-pixel
    // steps, so the timer must repeat.
    const int lowest = LowestScrollOffset(layout, TabMetrics());
    ASSERT_LT(lowest, -80); // several steps away

    // The press steps once at once, to -40; further steps come from the repeat timer while the
    // button stays down.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(layout.scrollRightButton));
    EXPECT_EQ(strip.GetScrollOffset(), -40); // one step at once
    std::vector<int> offsets;
    // The pump stops when the offset reaches lowest; each distinct offset seen along the way is
    // recorded.
    EXPECT_TRUE(PumpUntil([&] {
        if (offsets.empty() || offsets.back() != strip.GetScrollOffset())
            offsets.push_back(strip.GetScrollOffset());
        return strip.GetScrollOffset() == lowest;
    }));
    // Since lowest is below -80, the steps pass at least -40, -80 and lowest.
    EXPECT_GE(offsets.size(), 3u); // the timer kept stepping
    EXPECT_FALSE(strip.GetLayout().canScrollRight);
    EXPECT_TRUE(strip.GetLayout().canScrollLeft);
    // The release ends the repeat before the left button is tried.
    strip.SendMessage(WM_LBUTTONUP, 0, At(layout.scrollRightButton));

    // Scrolling left by a click steps back 40 pixels.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(strip.GetLayout().scrollLeftButton));
    strip.SendMessage(WM_LBUTTONUP, 0, At(strip.GetLayout().scrollLeftButton));
    // A single click moves the offset back by one 40-pixel step from lowest.
    EXPECT_EQ(strip.GetScrollOffset(), lowest + 40);

    // Turning the scroll buttons off resets the offset.
    ::SetWindowLongA(strip, GWL_STYLE, static_cast<LONG>(strip.GetStyle() & ~kTabScrollButtons));
    // Clearing the scroll-button bit with SetWindowLongA alone is enough to reset the offset to 0.
    EXPECT_EQ(strip.GetScrollOffset(), 0);
}

TEST_F(TabStripTest, ToolTipTextsAndState) {
    CEditorTabStrip strip;
    ASSERT_TRUE(MakeStrip(strip, kTabToolTips | kTabScrollButtons | kTabCloseButton));
    EXPECT_EQ(strip.GetStateWord() & 0xFF08u, 0xA808u & 0xFF08u);
    // Speeds 1 and 3 give intervals of 100 and 10.
    strip.SetRepeatSpeed(1);
    EXPECT_EQ(strip.RepeatInterval(), 100u);
    strip.SetRepeatSpeed(3);
    EXPECT_EQ(strip.RepeatInterval(), 10u);

    strip.InsertItem(Tab("Design"), 0);
    auto tipped = Tab("Source");
    tipped->toolTip = "HTML source";
    strip.InsertItem(std::move(tipped), 1);
    // There is one tool per tab plus three fixed tools: the two scroll buttons and the close
    // button, queried below as ids -14, -15 and -16.
    EXPECT_EQ(::SendMessageA(strip.GetToolTips(), TTM_GETTOOLCOUNT, 0, 0), 2 + 3);
    // Sends the request as if it came from the strip's own tool-tip control and returns lpszText,
    // or an empty string when it is null. Tab tools have ids equal to the index plus one.
    auto text = [&](UINT_PTR id) {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = strip.GetToolTips();
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOA;
        strip.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::string(info.lpszText ? info.lpszText : "");
    };
    EXPECT_EQ(text(1), "Design");
    // A tab with its own toolTip shows that text instead of its title.
    EXPECT_EQ(text(2), "HTML source");
    EXPECT_EQ(text(static_cast<UINT_PTR>(-15)), "Scroll Right");
    EXPECT_EQ(text(static_cast<UINT_PTR>(-14)), "Scroll Left");
    EXPECT_EQ(text(static_cast<UINT_PTR>(-16)), "Close");
    strip.DeleteItem(0);
    // Deleting a tab removes its tool, leaving 1 + 3.
    EXPECT_EQ(::SendMessageA(strip.GetToolTips(), TTM_GETTOOLCOUNT, 0, 0), 1 + 3);
}

TEST_F(TabStripTest, TabbedWindowSwitchesViews) {
    CEditorTabbedWindow window;
    RECT rc = {0, 0, 400, 300};
    ASSERT_TRUE(window.Create(parent, rc, nullptr, WS_CHILD | WS_VISIBLE));
    // The lambda runs at once and reads the ascent of the strip's normal font, which TabAreaHeight
    // turns into the expected height.
    EXPECT_EQ(window.GetTabAreaHeight(), TabAreaHeight([&] {
                  CClientDC dc(window.GetStrip().m_hWnd);
                  CSelectObject font(dc, window.GetStrip().GetNormalFont());
                  TEXTMETRICA tm = {};
                  ::GetTextMetricsA(dc, &tm);
                  return static_cast<int>(tm.tmAscent);
              }()));
    HWND design = ::CreateWindowExA(0, "EDIT", "design", WS_CHILD, 0, 0, 1, 1, window, nullptr,
                                    nullptr, nullptr);
    HWND source = ::CreateWindowExA(0, "EDIT", "source", WS_CHILD, 0, 0, 1, 1, window, nullptr,
                                    nullptr, nullptr);
    window.GetStrip().AddTab(design, "Design");
    window.GetStrip().AddTab(source, "Source");
    // The first tab added becomes the active view, and its window gets WS_VISIBLE.
    EXPECT_EQ(window.GetActiveView(), design);
    EXPECT_TRUE(Shown(design));
    // Tabs at the bottom: the view above the strip.
    RECT view = CWindow(design).GetRectInParent();
    RECT strip = window.GetStrip().GetRectInParent();
    // The view fills the space from the top down to the strip, and the strip sits at the bottom
    // edge, y 300.
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.bottom, strip.top);
    EXPECT_EQ(strip.bottom, 300);
    EXPECT_EQ(strip.bottom - strip.top, window.GetTabAreaHeight());

    window.GetStrip().SetCurSel(1);
    EXPECT_EQ(window.GetActiveView(), source);
    EXPECT_FALSE(Shown(design));
    EXPECT_TRUE(Shown(source));
    // The strip keeps the bottom edge, so a height of 30 puts its top at 300 - 30 = 270.
    window.SetTabAreaHeight(30);
    EXPECT_EQ(window.GetStrip().GetRectInParent().top, 270);

    CFilterTabbedWindow filters;
    ASSERT_TRUE(filters.Create(parent, rc, nullptr, WS_CHILD | WS_VISIBLE));
    // This kind uses a fixed height of 14 with the tabs at the top.
    EXPECT_EQ(filters.GetTabAreaHeight(), 14);
    EXPECT_EQ(filters.GetStrip().GetRectInParent().top, 0); // tabs at the top
    // The slanted tabs overlap, also after a settings change.
    filters.GetStrip().AddTab(design, "All");
    filters.GetStrip().AddTab(source, "Unread");
    // The layout is rebuilt after the settings message, and tab 1 must still start left of tab 0's
    // right edge.
    filters.SendMessage(WM_SETTINGCHANGE);
    const TabLayoutResult& slanted = filters.GetStrip().GetLayout();
    ASSERT_EQ(slanted.tabs.size(), 2u);
    EXPECT_LT(slanted.tabs[1].left, slanted.tabs[0].right);
    // design and source are children of window, so filters is destroyed first, then window.
    filters.DestroyWindow();
    window.DestroyWindow();
}
