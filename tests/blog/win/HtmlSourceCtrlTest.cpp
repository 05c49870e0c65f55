// The HTML source view on the real editing component under Wine: colouring and lexer read
// back, the selection wrappers and inserts, and its own copy with the clipboard locale.
#include "blog/ClipboardLocale.h"
#include "blog/win/HtmlSourceCtrl.h"
#include "resources/BlogIds.h"

#include <SciLexer.h>
#include <cstring>
#include <Scintilla.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class HtmlSource : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterEditingComponent());
        parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        RECT rc = {0, 0, 400, 300};
        ASSERT_NE(nullptr, view.Create(parent, rc, 100));
    }
    void TearDown() override {
        CHtmlSourceCtrl::SetLanguageOverride(0, 0);
        if (view.IsWindow())
            view.DestroyWindow();
        if (parent)
            ::DestroyWindow(parent);
    }
    void Select(long start, long end) { view.Send(SCI_SETSEL, static_cast<WPARAM>(start), end); }
    // The clipboard's formats in the order they were put there (ours come first).
    static std::vector<UINT> Formats() {
        std::vector<UINT> out;
        if (!::OpenClipboard(nullptr))
            return out;
        for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f))
            out.push_back(f);
        ::CloseClipboard();
        return out;
    }
    static std::string ClipboardText() {
        std::string text;
        if (!::OpenClipboard(nullptr))
            return text;
        if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(h));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
        return text;
    }
    static DWORD ClipboardLocale() {
        DWORD id = 0;
        if (!::OpenClipboard(nullptr))
            return id;
        if (HANDLE h = ::GetClipboardData(CF_LOCALE)) {
            if (::GlobalSize(h) >= sizeof id)
                id = *static_cast<const DWORD*>(::GlobalLock(h));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
        return id;
    }

    HWND parent = nullptr;
    CBlogSourceView view;
};

TEST_F(HtmlSource, LexerAndStylesReadBack) {
    char name[64] = {};
    view.Send(SCI_GETLEXERLANGUAGE, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ("hypertext", name);
    EXPECT_EQ(SCLEX_HTML, view.Send(SCI_GETLEXER));
    struct Case {
        int style;
        COLORREF fore;
        COLORREF back;
        bool bold;
    } cases[] = {
        {0, 0x000000, 0xFFFFFF, false},
        {1, 0x800000, 0xFFFFFF, false},
        {84, 0x800000, 0xFFFFFF, true},
        {74, 0x800000, 0xFFFFFF, true},
        {2, 0x0000FF, 0xFFFFFF, false},
        {85, 0x800080, 0xFFFFFF, false},
        {82, 0x008000, 0xFFFFFF, false},
        {55, 0x008080, 0xFFFFFF, false},
        {15, 0x004F4F, 0x00FFFF, false},
        {16, 0x004F4F, 0x00FFFF, false},
        {86, 0x000000, 0xFFFFFF, false},
        {83, 0x808000, 0xFFFFFF, false},
        // Not listed: what clearing all styles to the default gave it.
        {20, 0x000000, 0xFFFFFF, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fore, static_cast<COLORREF>(view.Send(SCI_STYLEGETFORE, c.style))) << c.style;
        EXPECT_EQ(c.back, static_cast<COLORREF>(view.Send(SCI_STYLEGETBACK, c.style))) << c.style;
        EXPECT_EQ(c.bold, view.Send(SCI_STYLEGETBOLD, c.style) != 0) << c.style;
    }
    char font[64] = {};
    view.Send(SCI_STYLEGETFONT, 0, reinterpret_cast<LPARAM>(font));
    EXPECT_STREQ("Times New Roman", font);
    EXPECT_EQ(11, view.Send(SCI_STYLEGETSIZE, 0));
    EXPECT_EQ(view.Send(SCI_STYLEGETSIZE, STYLE_DEFAULT), view.Send(SCI_STYLEGETSIZE, 20));

    // The lexer colours a tag it knows as a tag, an unknown one as such.
    view.SetText("<b x=\"1\">t</b><zz>");
    view.Send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(SCE_H_TAG, view.Send(SCI_GETSTYLEAT, 1));
    EXPECT_EQ(SCE_H_TAGUNKNOWN, view.Send(SCI_GETSTYLEAT, 15));
}

TEST_F(HtmlSource, WrappersWithAndWithoutSelection) {
    view.SetText("one two");
    Select(4, 7);
    view.WrapAlignJustify();
    EXPECT_EQ("one <div align=\"justify\">two</div>", view.GetText());

    view.SetText("one two");
    Select(3, 3);
    view.WrapBullets();
    EXPECT_EQ("one<ul><li></li></ul> two", view.GetText());

    struct Case {
        void (*wrap)(CHtmlSourceCtrl&);
        const char* result;
    } cases[] = {
        {[](CHtmlSourceCtrl& v) { v.WrapAlignLeft(); }, "<div align=\"left\">x</div>"},
        {[](CHtmlSourceCtrl& v) { v.WrapAlignCenter(); }, "<div align=\"center\">x</div>"},
        {[](CHtmlSourceCtrl& v) { v.WrapAlignRight(); }, "<div align=\"right\">x</div>"},
        {[](CHtmlSourceCtrl& v) { v.WrapFontColor("#FF0000"); },
         "<font color=\"#FF0000\">x</font>"},
        {[](CHtmlSourceCtrl& v) { v.WrapHeading2(); }, "<h2>x</h2>"},
        {[](CHtmlSourceCtrl& v) { v.WrapLink("<a href=\"u\">"); }, "<a href=\"u\">x</a>"},
        {[](CHtmlSourceCtrl& v) { v.WrapSubscript(); }, "<sub>x</sub>"},
        {[](CHtmlSourceCtrl& v) { v.WrapSuperscript(); }, "<sup>x</sup>"},
    };
    for (const Case& c : cases) {
        view.SetText("x");
        Select(0, 1);
        c.wrap(view);
        EXPECT_EQ(c.result, view.GetText());
    }
}

TEST_F(HtmlSource, InsertBlockMovesTheSelectionStartPastIt) {
    view.SetText("abc");
    Select(1, 2);
    view.InsertBlock("<hr/>");
    EXPECT_EQ("a<hr/>bc", view.GetText());
    long start = 0;
    long end = 0;
    view.GetSelection(start, end);
    EXPECT_EQ(6, start);
    EXPECT_EQ("b", view.GetSelectedText());
}

TEST_F(HtmlSource, CopyPutsTheLocaleFirstOnCyrillicSystems) {
    // The view's texts in Windows-1251, as on a Russian system.
    view.SetTextCodePage(CharsetCp1251);
    view.SetText("<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>");
    Select(3, 15);
    CHtmlSourceCtrl::SetLanguageOverride(0x419, 0x409);
    view.SendMessage(WM_COPY);
    std::vector<UINT> formats = Formats();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(static_cast<UINT>(CF_LOCALE), formats[0]);
    EXPECT_EQ(static_cast<UINT>(CF_TEXT), formats[1]);
    EXPECT_EQ(kCyrillicClipboardLocale, ClipboardLocale());
    EXPECT_EQ("\xCF\xF0\xE8\xE2\xE5\xF2", ClipboardText());

    // A Ukrainian user on an English system still gets it.
    CHtmlSourceCtrl::SetLanguageOverride(0x409, 0x422);
    view.Copy();
    EXPECT_EQ(static_cast<UINT>(CF_LOCALE), Formats()[0]);

    CHtmlSourceCtrl::SetLanguageOverride(0x409, 0x409);
    view.Copy();
    formats = Formats();
    ASSERT_FALSE(formats.empty());
    // The system may synthesise a locale of its own for the text, but only after it.
    EXPECT_EQ(static_cast<UINT>(CF_TEXT), formats[0]);
}

TEST_F(HtmlSource, UnicodeModeAddsUtf16AndCutRemovesTheText) {
    view.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    view.SetText("caf\xC3\xA9!");
    Select(0, 5);
    CHtmlSourceCtrl::SetLanguageOverride(0x409, 0x409);
    view.SendMessage(WM_CUT);
    const std::vector<UINT> formats = Formats();
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(static_cast<UINT>(CF_TEXT), formats[0]);
    EXPECT_EQ(static_cast<UINT>(CF_UNICODETEXT), formats[1]);
    EXPECT_EQ("!", view.GetText());
    // The view's texts are UTF-8 (the blog editor's): CF_TEXT is the system's code page.
    EXPECT_EQ("caf\xE9", ClipboardText());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(std::wstring(L"caf\u00E9"),
              std::wstring(static_cast<const wchar_t*>(::GlobalLock(h))));
    ::GlobalUnlock(h);
    ::CloseClipboard();
}

// With the entry's code page set (Windows-1251 here), texts go in and come out in it while the
// component holds UTF-8: wrapping and inserting keep the letters, the insert's length counts
// the document's bytes, and the copy puts the code page's text and the Unicode text.
TEST_F(HtmlSource, CodePageTextsRoundTripThroughTheUtf8Document) {
    view.SetTextCodePage(CharsetCp1251);
    view.SetText("<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>"); // "Привет"
    EXPECT_EQ("<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>", view.GetText());
    EXPECT_EQ(19, view.Send(SCI_GETLENGTH)); // six two-byte letters
    Select(3, 15);
    EXPECT_EQ("\xCF\xF0\xE8\xE2\xE5\xF2", view.GetSelectedText());
    view.Wrap("<b title=\"\xDF\">", "</b>"); // "Я"
    EXPECT_EQ("<p><b title=\"\xDF\">\xCF\xF0\xE8\xE2\xE5\xF2</b></p>", view.GetText());
    view.SetText("ab");
    Select(1, 1);
    view.InsertBlock("\xC6\xF3\xEA"); // "Жук"
    long start = 0;
    long end = 0;
    view.GetSelection(start, end);
    EXPECT_EQ(7, start);
    EXPECT_EQ("a\xC6\xF3\xEA"
              "b",
              view.GetText());

    view.SetText("\xC6\xF3\xEA");
    Select(0, 6);
    CHtmlSourceCtrl::SetLanguageOverride(0x409, 0x409);
    view.Copy();
    EXPECT_EQ("\xC6\xF3\xEA", ClipboardText());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE h = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(std::wstring(L"\u0416\u0443\u043A"),
              std::wstring(static_cast<const wchar_t*>(::GlobalLock(h))));
    ::GlobalUnlock(h);
    ::CloseClipboard();
}

TEST_F(HtmlSource, ComponentCopyKeysAndPopupAreOff) {
    view.SetText("keep");
    Select(0, 4);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    // Ctrl+C comes to our copy; the component's own key table no longer has it.
    CHtmlSourceCtrl::SetLanguageOverride(0x419, 0x419);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    view.SendMessage(WM_KEYDOWN, 'C', 0);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(static_cast<UINT>(CF_LOCALE), Formats().at(0));
    EXPECT_EQ("keep", view.GetText());
}

TEST_F(HtmlSource, CopyWithoutASelectionLeavesTheClipboard) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const char kept[] = "kept";
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof kept);
    std::memcpy(::GlobalLock(block), kept, sizeof kept);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
    view.SetText("<p>text</p>");
    Select(4, 4);
    view.SendMessage(WM_COPY);
    view.Copy();
    view.SendMessage(WM_CUT);
    EXPECT_EQ("kept", ClipboardText());
    EXPECT_EQ("<p>text</p>", view.GetText());
}

} // namespace

namespace {

std::vector<std::pair<UINT, bool>> g_menuSeen;
int g_menuChoice = 0;

int ChooseFromMenu(HMENU menu) {
    g_menuSeen.clear();
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        g_menuSeen.emplace_back(id, (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) == 0);
    }
    return g_menuChoice;
}

} // namespace

// A right click opens the view's own menu: its entries are enabled by the selection and the
// undo history, and Copy and Cut go through the view's copy (the text reaches the clipboard).
TEST_F(HtmlSource, RightClickMenuRunsTheEditingCommands) {
    CHtmlSourceCtrl::SetMenuChooser(&ChooseFromMenu);
    view.Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("<b>bold</b>"));
    view.Send(SCI_EMPTYUNDOBUFFER);
    Select(0, 0);
    g_menuChoice = 0;
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(10, 10));
    const std::vector<std::pair<UINT, bool>> nothingSelected = {{ID_BLOG_UNDO, false},
                                                                {ID_BLOG_CUT, false},
                                                                {ID_BLOG_COPY, false},
                                                                {ID_BLOG_PASTE, true},
                                                                {ID_BLOG_SELECT_ALL, true}};
    EXPECT_EQ(g_menuSeen, nothingSelected);

    g_menuChoice = ID_BLOG_SELECT_ALL;
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.m_hWnd), -1);
    EXPECT_EQ(view.Send(SCI_GETSELECTIONEND), 11);
    g_menuChoice = ID_BLOG_COPY;
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(10, 10));
    EXPECT_TRUE(g_menuSeen[1].second && g_menuSeen[2].second); // Cut and Copy with a selection
    EXPECT_EQ(ClipboardText(), "<b>bold</b>");
    Select(3, 7);
    g_menuChoice = ID_BLOG_CUT;
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(10, 10));
    EXPECT_EQ(ClipboardText(), "bold");
    EXPECT_EQ(view.GetText(), "<b></b>");
    g_menuChoice = ID_BLOG_UNDO;
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(10, 10));
    EXPECT_TRUE(g_menuSeen[0].second); // something to undo now
    EXPECT_EQ(view.GetText(), "<b>bold</b>");
    CHtmlSourceCtrl::SetMenuChooser(nullptr);
}
