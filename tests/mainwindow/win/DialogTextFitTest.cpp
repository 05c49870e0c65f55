// Every dialog and property page of the program's resources, made as the program makes them
// under the fonts of this system at 96 DPI: the text of each label, button, check box, radio
// button and group box fits the control's rectangle (measured with the control's own font, the
// check mark's box and the frame's margins taken off). A clipped label ("descriptior") is a
// failure naming the dialog, the control and both widths. Leaves a screenshot of every dialog
// and page for review.
#include "tests/controls/win/ScreenShot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

BOOL CALLBACK CollectDialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(list)->push_back(
            static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

// What a control needs for its text, beside or around it, in pixels.
struct Need {
    bool measured = false;
    int room = 0;       // the width the text may take
    int roomHeight = 0; // the height it may take (wrapping controls)
    int width = 0;      // what it takes
    int height = 0;
};

Need Measure(HWND control) {
    Need need;
    const std::string text = TextOf(control);
    if (text.empty())
        return need;
    const std::string kind = ClassOf(control);
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    RECT client = {};
    ::GetClientRect(control, &client);
    UINT format = DT_CALCRECT | DT_EXPANDTABS;
    bool wraps = false;
    int margin = 0;
    int high = client.bottom - client.top;
    if (kind == "Button") {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON)))
            return need;
        wraps = (style & BS_MULTILINE) != 0;
        if (type == BS_GROUPBOX) {
            margin = 12; // the frame's corner before the caption and after it
            wraps = false;
            high = 0;
        } else if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                    type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) &&
                   !(style & BS_PUSHLIKE)) {
            margin = 13 + 4; // the check mark's box and the gap after it
        } else {
            margin = 6; // the button's edges
        }
    } else if (kind == "Static") {
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
            type != SS_SIMPLE)
            return need;
        if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS))
            return need; // shortened on purpose
        wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
    } else {
        return need;
    }
    HDC dc = ::GetDC(control);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    need.room = client.right - client.left - margin;
    need.roomHeight = wraps ? high : 0;
    RECT rc = {0, 0, wraps ? std::max(need.room, 1) : 0, 0};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc,
                format | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    need.measured = true;
    need.width = rc.right - rc.left;
    need.height = rc.bottom - rc.top;
    return need;
}

class DialogTextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_richEdit = ::LoadLibraryA("riched20.dll");
        m_host = ::CreateWindowExA(0, "Static", "host", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_host, nullptr);
    }
    void TearDown() override {
        ::DestroyWindow(m_host);
        if (m_richEdit)
            ::FreeLibrary(m_richEdit);
    }
    HMODULE m_richEdit = nullptr;
    HWND m_host = nullptr;
};

TEST_F(DialogTextFitTest, EveryTextFitsItsControl) {
    std::vector<int> ids;
    ::EnumResourceNamesA(nullptr, RT_DIALOG, &CollectDialog, reinterpret_cast<LONG_PTR>(&ids));
    ASSERT_GT(ids.size(), 40u);
    int measured = 0;
    for (int id : ids) {
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                           m_host, &PlainDialog, 0);
        EXPECT_NE(dialog, nullptr) << "dialog " << id << " could not be made";
        if (!dialog)
            continue;
        const bool child = (::GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) != 0;
        RECT outer = {};
        ::GetWindowRect(dialog, &outer);
        if (child) {
            // A page is shown on the host, as the sheet shows it.
            ::SetWindowPos(m_host, HWND_TOP, 0, 0, outer.right - outer.left,
                           outer.bottom - outer.top, SWP_NOMOVE);
            ::ShowWindow(m_host, SW_SHOWNOACTIVATE);
        } else {
            ::SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        }
        ::ShowWindow(dialog, SW_SHOWNOACTIVATE);
        ::RedrawWindow(child ? m_host : dialog, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenShot(child ? m_host : dialog, "dialog-text-fit-" + std::to_string(id));
        for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            const Need need = Measure(c);
            if (!need.measured)
                continue;
            ++measured;
            const std::string where = "dialog " + std::to_string(id) + ", control " +
                                      std::to_string(::GetDlgCtrlID(c)) + " \"" + TextOf(c) + "\"";
            EXPECT_LE(need.width, need.room) << where << ": wider than its control";
            if (need.roomHeight > 0) {
                EXPECT_LE(need.height, need.roomHeight) << where << ": more lines than it shows";
            }
        }
        ::DestroyWindow(dialog);
        ::ShowWindow(m_host, SW_HIDE);
    }
    EXPECT_GT(measured, 200);
}

} // namespace
