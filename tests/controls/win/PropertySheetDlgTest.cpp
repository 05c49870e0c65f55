// The program's property sheet driven like a user would: its layout from the page sizes,
// switching pages through the list, and the call log of OK, Cancel and Help over the pages
// that were shown.
#include "controls/SheetLayout.h"
#include "controls/win/PropertySheetDlg.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/DialogTemplate.h"
#include "tests/controls/win/ScreenShot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Call log shared by every CTestPage: each callback appends "name:event", and each test clears it
// before driving the sheet, so the expected vectors list only that run's calls in order.
std::vector<std::string> g_log;

// A sheet page that logs every callback into g_log and builds its own child dialog of m_cx by m_cy
// dialog units, so a test can choose page sizes and read back the order in which the sheet calls
// its pages.
class CTestPage : public CPropertySheetPage, public CDialogImpl {
public:
    CTestPage(std::string name, short cx, short cy) : m_name(std::move(name)), m_cx(cx), m_cy(cy) {}
    void OnOK() override { g_log.push_back(m_name + ":OK"); }
    void OnCancel() override { g_log.push_back(m_name + ":Cancel"); }
    void OnSetActive() override { g_log.push_back(m_name + ":SetActive"); }
    bool OnKillActive() override {
        g_log.push_back(m_name + ":KillActive");
        return false; // not consulted
    }
    void OnHelp() override { g_log.push_back(m_name + ":Help"); }
    // Builds an in-memory child dialog holding a label and a check box named after the page and
    // creates it with the sheet as parent; the window it returns is the m_hWnd that GetPageWindow
    // reports and the tests query for visibility.
    HWND Create(HWND sheet) override {
        CDialogTemplate t(WS_CHILD | DS_CONTROL | DS_SETFONT, WS_EX_CONTROLPARENT, 0, 0, m_cx, m_cy,
                          "", "MS Shell Dlg", 8);
        t.AddControl(CDialogTemplate::Static, 100, WS_CHILD | WS_VISIBLE, 7, 7, 150, 10,
                     "Settings of " + m_name);
        t.AddControl(CDialogTemplate::Button, 101, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 7, 22,
                     150, 10, "Check for " + m_name);
        return CreateIndirect(t.Get(), sheet);
    }
    std::string GetTitle() const override { return m_name; }
    HWND GetPageWindow() const override { return m_hWnd; }

    BEGIN_MSG_MAP(CTestPage)
    END_MSG_MAP()

private:
    std::string m_name;
    short m_cx, m_cy;
};

// LB_SETCURSEL alone sends the parent no notification, so the LBN_SELCHANGE command is sent to the
// sheet by hand, as a click on a title would; the sheet reacts only to that command.
void SelectInList(HWND sheet, int index) {
    HWND list = ::GetDlgItem(sheet, kSheetListId);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(kSheetListId, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// GetWindowRect gives screen coordinates; mapping both corners onto the sheet turns them into
// sheet client coordinates, the frame that LayoutSheet's rectangles are compared in.
RECT ChildRect(HWND sheet, int id) {
    RECT rc;
    HWND child = ::GetDlgItem(sheet, id);
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace

// The expected log traces the run: General is activated on opening, selecting index 0 again logs
// nothing, selecting 1 deactivates General and activates Colors, Help goes to the current page,
// and OK deactivates Colors, then calls OnOK on the visited pages in page order, never on Proxy.
TEST(PropertySheetDlg, OkReachesVisitedPagesOnly) {
    CTestPage a("General", 200, 120), b("Colors", 220, 100), c("Proxy", 180, 140);
    CPropertySheetDlg sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    sheet.SetTitle("Program Settings");
    g_log.clear();
    std::string caption;
    SheetLayout expected;
    RECT ok = {}, list = {}, help = {};
    // The callback runs while the modal sheet is up; it fills the locals by reference, and they
    // are checked after DoModal returns.
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        caption = d.Caption();
        EXPECT_EQ(d.Text(IDOK), "OK");
        EXPECT_EQ(d.Text(IDCANCEL), "Cancel");
        EXPECT_EQ(d.Text(kSheetHelpId), "&Help");
        SIZE page = sheet.GetPageMinimum();
        // The layout expected for the minimum page size and the caption height; the rectangles
        // read below are compared with it after the dialog closes.
        expected = LayoutSheet(page.cx, page.cy, ::GetSystemMetrics(SM_CYCAPTION));
        ok = ChildRect(d.Hwnd(), IDOK);
        help = ChildRect(d.Hwnd(), kSheetHelpId);
        list = ChildRect(d.Hwnd(), kSheetListId);
        SelectInList(d.Hwnd(), 0); // the current page: nothing happens
        SelectInList(d.Hwnd(), 1);
        // Switching pages shows the new page window and hides the old one, read from the
        // WS_VISIBLE style bit.
        EXPECT_TRUE(::GetWindowLongA(b.m_hWnd, GWL_STYLE) & WS_VISIBLE);
        EXPECT_FALSE(::GetWindowLongA(a.m_hWnd, GWL_STYLE) & WS_VISIBLE);
        d.Click(kSheetHelpId);
        ::RedrawWindow(d.Hwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // RDW_UPDATENOW paints synchronously, so the picture is taken only after every child has
        // drawn.
        SaveScreenShot(d.Hwnd(), "property-sheet");
        d.Click(IDOK);
    });
    // DoModal returns 1 after OK; the Cancel and Close tests below expect 2.
    EXPECT_EQ(sheet.DoModal(nullptr), 1);
    EXPECT_EQ(caption, "Program Settings");
    EXPECT_EQ(g_log, (std::vector<std::string>{"General:SetActive", "General:KillActive",
                                               "Colors:SetActive", "Colors:Help",
                                               "Colors:KillActive", "General:OK", "Colors:OK"}));
    // Only index 1 is tested for being visited; index 2 (Proxy) was never selected.
    EXPECT_TRUE(sheet.IsVisited(1));
    EXPECT_FALSE(sheet.IsVisited(2));
    // Buttons, list and lines where the layout puts them.
    EXPECT_EQ(ok.left, expected.ok.left);
    EXPECT_EQ(ok.top, expected.ok.top);
    EXPECT_EQ(help.left, expected.help.left);
    EXPECT_EQ(list.left, expected.list.left);
    EXPECT_EQ(list.bottom - list.top, expected.list.Height());
}

// Escape closes the sheet as Cancel; only General and Proxy were shown, so only they get OnCancel,
// in page order, and Colors gets no call.
TEST(PropertySheetDlg, CancelReachesVisitedPagesOnly) {
    CTestPage a("General", 200, 120), b("Colors", 220, 100), c("Proxy", 180, 140);
    CPropertySheetDlg sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    g_log.clear();
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        SelectInList(d.Hwnd(), 2);
        d.PressEscape();
    });
    // 2 is the result for Cancel, the same as after Close in the next test.
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"General:SetActive", "General:KillActive",
                                        "Proxy:SetActive", "General:Cancel", "Proxy:Cancel"}));
}

// A page template of height 0 is expected to count as 10 in GetPageMinimum; the window then
// measures the page plus 40 pixels plus the caption, e.g. 10 + 40 + 23 = 73 when SM_CYCAPTION is
// 23.
TEST(PropertySheetDlg, ZeroHeightPagesCountAsTen) {
    CTestPage flat("Flat", 100, 0);
    CPropertySheetDlg sheet;
    sheet.AddPage(&flat);
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        EXPECT_EQ(sheet.GetPageMinimum().cy, 10);
        RECT window;
        ::GetWindowRect(d.Hwnd(), &window);
        EXPECT_EQ(window.bottom - window.top, 10 + 40 + ::GetSystemMetrics(SM_CYCAPTION));
        d.Close();
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
}

// Page titles longer than the list's usual width (the Russian ones, in Windows-1251, as the
// language file gives them): the list is as wide as its longest title needs, and the pages,
// the lines and the buttons stand beside it.
TEST(PropertySheetDlg, TheListShowsItsLongestTitleWhole) {
    CTestPage a("\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\x20\xEC\xEE\xE4\xF3\xEB\xFF", 200, 120);
    CTestPage b("\xD8\xE0\xE1\xEB\xEE\xED\xFB\x20\xE2\xFB\xE2\xEE\xE4\xE0", 220, 100);
    CTestPage c("\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\x20\xE1\xEB\xEE\xE3\xE0", 180, 140);
    CTestPage d("Output Templates of a Long Feed Name", 180, 140);
    CPropertySheetDlg sheet;
    for (CTestPage* page : {&a, &b, &c, &d})
        sheet.AddPage(page);
    int titles = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& dialog) {
        HWND list = ::GetDlgItem(dialog.Hwnd(), kSheetListId);
        RECT client = {};
        ::GetClientRect(list, &client);
        // The list's own font is selected into the DC so GetTextExtentPoint32A measures each title
        // as the list draws it; the previous object is put back before the DC is released.
        HDC dc = ::GetDC(list);
        HGDIOBJ old =
            ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)));
        // Each item's text is read back from the list itself, not from the page objects, so what
        // is checked is what the list holds.
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[128] = {};
            ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
            // An item's text starts a few pixels in from the list's edge.
            EXPECT_LE(extent.cx + 4, client.right) << "title " << i << " is cut";
            ++titles;
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(list, dc);
        const RECT listRect = ChildRect(dialog.Hwnd(), kSheetListId);
        // Index 0 and index 3, the long English title, are switched to in turn; each shown page
        // must begin at least 8 pixels right of the list's right edge.
        for (int i : {0, 3}) {
            SelectInList(dialog.Hwnd(), i);
            RECT page = {};
            ::GetWindowRect(i == 0 ? a.m_hWnd : d.m_hWnd, &page);
            ::MapWindowPoints(nullptr, dialog.Hwnd(), reinterpret_cast<POINT*>(&page), 2);
            EXPECT_GE(page.left, listRect.right + 8) << "page " << i << " over the list";
        }
        const RECT ok = ChildRect(dialog.Hwnd(), IDOK);
        EXPECT_GE(ok.left, listRect.right);
        ::RedrawWindow(dialog.Hwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenShot(dialog.Hwnd(), "property-sheet-long-titles");
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(nullptr), 2);
    // The counter proves the measuring loop ran over all four titles, so an empty list cannot pass
    // the width check.
    EXPECT_EQ(titles, 4);
}
