// Every dialog and property page of the program's resources, made as the program makes them
// under the fonts of this system at 96 DPI: the text of each label, button, check box, radio
// button and group box fits the control's rectangle (measured with the control's own font, the
// check mark's box and the frame's margins taken off). A clipped label ("descriptior") is a
// failure naming the dialog, the control and both widths. Leaves a screenshot of every dialog
// and page for review. The same again in Russian: each dialog relabelled from the language file
// the build makes, its controls drawn and measured with their fonts in the Russian character set
// (what a Russian system gives the dialog font; Wine here runs under an English code page).
#include "controls/win/LanguageSelection.h"
#include "controls/win/LanguageTable.h"
#include "foundation/Environment.h"
#include "tests/controls/win/ScreenShot.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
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

// What a control needs for its text, beside or around it, in pixels.
struct Need {
    bool measured = false;
    int room = 0;       // the width the text may take
    int roomHeight = 0; // the height it may take (wrapping controls)
    int width = 0;      // what it takes
    int height = 0;
};

std::wstring WideTextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, &text[0], length + 1)));
    return text;
}

std::string Utf8(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], length,
                          nullptr, nullptr);
    return out;
}

Need Measure(HWND control) {
    Need need;
    const std::wstring text = WideTextOf(control);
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
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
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

std::wstring Cp1251(const std::string& text) {
    const int length =
        ::MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// The Russian character set's copies of the fonts a dialog's controls use, made as they are
// asked for and deleted with the holder.
class RussianFonts {
public:
    RussianFonts() = default;
    RussianFonts(const RussianFonts&) = delete;
    RussianFonts& operator=(const RussianFonts&) = delete;
    ~RussianFonts() {
        for (auto& made : m_made)
            ::DeleteObject(made.second);
    }
    void Apply(HWND window) {
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
        if (!font)
            font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
        auto found = m_made.find(font);
        if (found == m_made.end()) {
            LOGFONTA lf = {};
            ::GetObjectA(font, sizeof lf, &lf);
            lf.lfCharSet = RUSSIAN_CHARSET;
            found = m_made.emplace(font, ::CreateFontIndirectA(&lf)).first;
        }
        ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(found->second), FALSE);
    }

private:
    std::map<HFONT, HFONT> m_made;
};

// Makes every dialog of the resources (relabelled in Russian when asked), leaves its screenshot
// and checks each text against its control.
void ExpectEveryTextFits(HWND host, bool russian) {
    std::vector<int> ids;
    ::EnumResourceNamesA(nullptr, RT_DIALOG, &CollectDialog, reinterpret_cast<LONG_PTR>(&ids));
    ASSERT_GT(ids.size(), 40u);
    const std::string shot = russian ? "dialog-text-fit-ru-" : "dialog-text-fit-";
    int measured = 0;
    for (int id : ids) {
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), host,
                                           &PlainDialog, 0);
        EXPECT_NE(dialog, nullptr) << "dialog " << id << " could not be made";
        if (!dialog)
            continue;
        RussianFonts fonts;
        if (russian) {
            TranslateDialog(dialog, id);
            // The controls hold their texts as the ANSI code page reads them: Windows-1251
            // on a Russian system.
            if (const CDialogTranslation* texts = CLanguageTable::Instance().FindDialog(id))
                for (const auto& control : texts->m_controls)
                    if (HWND item = ::GetDlgItem(dialog, control.first))
                        ::SetWindowTextW(item, Cp1251(control.second).c_str());
            for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
                fonts.Apply(c);
        }
        const bool child = (::GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) != 0;
        RECT outer = {};
        ::GetWindowRect(dialog, &outer);
        if (child) {
            // A page is shown on the host, as the sheet shows it.
            ::SetWindowPos(host, HWND_TOP, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                           SWP_NOMOVE);
            ::ShowWindow(host, SW_SHOWNOACTIVATE);
        } else {
            ::SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        }
        ::ShowWindow(dialog, SW_SHOWNOACTIVATE);
        ::RedrawWindow(child ? host : dialog, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenShot(child ? host : dialog, shot + std::to_string(id));
        for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            const Need need = Measure(c);
            if (!need.measured)
                continue;
            ++measured;
            const std::string where = "dialog " + std::to_string(id) + ", control " +
                                      std::to_string(::GetDlgCtrlID(c)) + " \"" +
                                      Utf8(WideTextOf(c)) + "\"";
            EXPECT_LE(need.width, need.room) << where << ": wider than its control";
            if (need.roomHeight > 0) {
                EXPECT_LE(need.height, need.roomHeight) << where << ": more lines than it shows";
            }
        }
        ::DestroyWindow(dialog);
        ::ShowWindow(host, SW_HIDE);
    }
    EXPECT_GT(measured, 200);
}

TEST_F(DialogTextFitTest, EveryTextFitsItsControl) {
    ExpectEveryTextFits(m_host, false);
}

TEST_F(DialogTextFitTest, EveryRussianTextFitsItsControl) {
    ASSERT_TRUE(CLanguageTable::Instance().LoadFile(GetModuleFolder() + kRussianLanguageFile));
    ExpectEveryTextFits(m_host, true);
    CLanguageTable::Instance().Clear();
}

} // namespace
