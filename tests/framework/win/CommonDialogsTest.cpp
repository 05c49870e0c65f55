// Common dialogs driven by the test driver (colour, save, modeless find) and the visual-styles
// loader, which loads its library once.
#include "framework/win/ColorDialog.h"
#include "framework/win/DialogDriver.h"
#include "framework/win/FileDialog.h"
#include "framework/win/FindDialog.h"
#include "framework/win/VisualStyles.h"
#include "framework/win/WindowImpl.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommonDialogs, ColorDialogReturnsTheChosenColour) {
    CColorDialog accepted(RGB(10, 20, 30));
    {
        // Each driver answers the dialog shown while it lives. The first is scoped so that it is
        // gone before the second driver and dialog are made.
        CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDOK); });
        EXPECT_EQ(accepted.DoModal(nullptr), IDOK);
    }
    EXPECT_EQ(accepted.GetColor(), RGB(10, 20, 30));
    CColorDialog cancelled(RGB(1, 2, 3));
    CDialogDriver driver([](CDialogDriver::Dialog& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(nullptr), IDCANCEL);
    // A cancelled dialog keeps the colour it started with.
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST(CommonDialogs, SaveDialogReturnsTheTypedPath) {
    TestSupport::TempDir dir;
    std::string wanted = dir.File("list.opml");
    // Both paths use backslashes, and the comparison ignores case, so only the path itself is
    // compared.
    for (char& c : wanted)
        if (c == '/')
            c = '\\';
    CFileDialog save(false, "Feed lists|*.opml|All files|*.*", "opml");
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        // The name field: a combo box in the explorer layout, an edit in the older one.
        d.SetText(d.HasItem(0x47c) ? 0x47c : 0x480, wanted);
        d.Click(IDOK);
    });
    ASSERT_EQ(save.DoModal(nullptr), IDOK);
    std::string got = save.GetPathName();
    for (char& c : got)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(::lstrcmpiA(got.c_str(), wanted.c_str()), 0) << got << " / " << wanted;
    // The index is 1-based, and 1 is the first pair, "Feed lists|*.opml".
    EXPECT_EQ(save.GetFilterIndex(), 1);
}

namespace {
// Receives the find dialog's message and records each request as text.
class CFindOwner : public CWindowImpl {
public:
    DECLARE_WND_CLASS("GpFindOwner")
    std::vector<std::string> requests;
    BEGIN_MSG_MAP(CFindOwner)
    MESSAGE_HANDLER(CFindDialog::FindDialogMessage(), OnFind)
    END_MSG_MAP()
    LRESULT OnFind(UINT, WPARAM, LPARAM lParam, bool&) {
        // A message that does not resolve to a find dialog is ignored.
        CFindDialog* find = CFindDialog::FromMessage(lParam);
        if (!find)
            return 0;
        // The closing dialog gives "end"; a Find Next gives the text, then " case" when case
        // matters, then " down" or " up".
        if (find->IsTerminating())
            requests.push_back("end");
        else if (find->FindNext())
            requests.push_back(find->GetFindString() + (find->MatchCase() ? " case" : "") +
                               (find->SearchDown() ? " down" : " up"));
        return 0;
    }
};
} // namespace

TEST(CommonDialogs, ModelessFindReportsEachRequestToItsOwner) {
    // The dialog is modeless, so its messages go through loop.PreTranslateMessage in the pump
    // below.
    CMessageLoop loop;
    CFindOwner owner;
    RECT rc = {0, 0, 300, 200};
    ASSERT_TRUE(owner.Create(nullptr, rc, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CFindDialog find;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        EXPECT_EQ(d.Text(0x480), "first");
        d.SetText(0x480, "needle");
        d.Click(IDOK); // Find Next
        d.Click(IDCANCEL);
    });
    ASSERT_TRUE(find.Create(owner, "first", FR_DOWN));
    MSG msg;
    DWORD start = ::GetTickCount();
    // Pumps messages until both requests have arrived or 5 seconds have passed. Unsigned
    // subtraction keeps the elapsed time right across a GetTickCount wrap.
    while (owner.requests.size() < 2 && ::GetTickCount() - start < 5000) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::Sleep(1);
    }
    EXPECT_EQ(owner.requests, (std::vector<std::string>{"needle down", "end"}));
    owner.DestroyWindow();
}

namespace {
// The midpoint of the window's screen rectangle; for left 520 and right 1000 that is x = 760.
POINT Centre(HWND window) {
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
} // namespace

// The file dialogs and Find open over their owner, not in the corner of the screen, and Find
// takes the focus in its text box so that typing goes there.
TEST(CommonDialogs, FileAndFindDialogsOpenOverTheirOwner) {
    CMessageLoop loop;
    CFindOwner owner;
    RECT rc = {520, 380, 1000, 760};
    ASSERT_TRUE(owner.Create(nullptr, rc, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    const POINT middle = Centre(owner);

    // Both the open and the save dialog are checked.
    for (bool open : {true, false}) {
        CFileDialog dialog(open, "Feed lists|*.opml|All files|*.*", "opml");
        POINT shown = {};
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            shown = Centre(d.Hwnd());
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(owner), IDCANCEL);
        // Two pixels allow for rounding when the centre is halved.
        EXPECT_NEAR(shown.x, middle.x, 2) << (open ? "open" : "save");
        EXPECT_NEAR(shown.y, middle.y, 2) << (open ? "open" : "save");
    }

    CFindDialog find;
    ASSERT_TRUE(find.Create(owner, "first", FR_DOWN));
    const POINT shown = Centre(find.Hwnd());
    EXPECT_NEAR(shown.x, middle.x, 2);
    EXPECT_NEAR(shown.y, middle.y, 2);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(find.Hwnd(), 0x480));
    // Asked again while it is open: the focus goes back to its text.
    ::SetFocus(owner);
    // Present on an open dialog takes the focus back to its text box.
    find.Present();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(find.Hwnd(), 0x480));
    ::DestroyWindow(find.Hwnd());
    owner.DestroyWindow();
}

TEST(VisualStyles, LoadedOnceOnFirstUse) {
    // The count is 0 only if nothing earlier in the process has used CVisualStyles.
    EXPECT_EQ(CVisualStyles::LoadCount(), 0);
    CVisualStyles& styles = CVisualStyles::Instance();
    EXPECT_EQ(&CVisualStyles::Instance(), &styles);
    EXPECT_LE(CVisualStyles::LoadCount(), 1);
    styles.IsActive();
    // After IsActive, the library load has been tried; the count is 1 only if it succeeded.
    EXPECT_EQ(CVisualStyles::LoadCount(), styles.IsLoaded() ? 1 : 0);
    // Without a theme every call degrades to "draw it yourself".
    RECT rc = {0, 0, 10, 10};
    // With a null theme handle the call gives E_NOTIMPL, so callers draw it themselves.
    EXPECT_EQ(styles.DrawThemeBackground(nullptr, nullptr, 1, 1, rc), E_NOTIMPL);
    COLORREF color = 0;
    EXPECT_EQ(styles.GetThemeColor(nullptr, 1, 1, 1, color), E_NOTIMPL);
    styles.CloseThemeData(nullptr);
}
