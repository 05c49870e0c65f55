/*
 * Sets up the editing component as an HTML source view with its own copy, cut and right-click
 * menu. Create and SubclassWindow both run Prepare, which loads the HTML lexer and colours and
 * removes the component's copy and cut keys and its popup, so that the keys, WM_COPY, WM_CUT and
 * the menu all reach CopyToClipboard and Cut. The copy writes the clipboard locale, then CF_TEXT
 * in the view's code page, then CF_UNICODETEXT for a UTF-8 document. The menu chooser and the
 * language overrides are process-wide globals shared by every instance.
 */
#include "blog/win/HtmlSourceCtrl.h"

#include "blog/ClipboardLocale.h"
#include "controls/win/ClipboardBlocks.h"
#include "controls/win/LanguageTable.h"
#include "resources/BlogIds.h"
#include "blog/HtmlKeywords.h"

#include <SciLexer.h>
#include <Scintilla.h>
#include <ILexer.h>
#include <Lexilla.h>
#include <LexerModule.h>
#include <cstring>

namespace {

// When set, OnContextMenu takes the command from this function instead of showing the menu.
int (*g_menuChooser)(HMENU) = nullptr;
// Zero means the system's own default language id is used.
unsigned g_systemLanguageOverride = 0;
unsigned g_userLanguageOverride = 0;

// One foreground and background pair, applied to every lexer style in the list.
struct StyleGroup {
    COLORREF fore;
    COLORREF back;
    std::initializer_list<int> styles;
};

const StyleGroup kStyleGroups[] = {
    {0x800000, 0xFFFFFF, {1, 3, 11, 12, 13, 14, 47, 62, 74, 84}},
    {0x0000FF, 0xFFFFFF, {2, 4}},
    {0x800080, 0xFFFFFF, {5, 8, 10, 48, 49, 63, 64, 75, 85}},
    {0x008000, 0xFFFFFF, {6, 7, 42, 43, 44, 57, 58, 59, 72, 82}},
    {0x008080, 0xFFFFFF, {9, 40, 55}},
    {0x004F4F, 0x00FFFF, {15, 16}},
    {0x000000, 0xFFFFFF, {41, 46, 50, 56, 61, 65, 71, 76, 81, 86}},
    {0x808000, 0xFFFFFF, {45, 60, 73, 83}},
};

} // namespace

// Lexilla's HTML lexer, linked in on its own (the program needs no other).
extern Lexilla::LexerModule lmHTML;

namespace {
Scintilla::ILexer5* CreateHypertextLexer() {
    // Makes a new lexer instance on each call, which SetupHtmlStyles hands to the component.
    return lmHTML.Create();
}
} // namespace

HWND CHtmlSourceCtrl::Create(HWND parent, const RECT& rect, UINT id) {
    if (!RegisterEditingComponent())
        return nullptr;
    HWND hwnd = CWindowImpl::Create(parent, rect, nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    WS_EX_CLIENTEDGE, id);
    if (hwnd)
        Prepare();
    return hwnd;
}

bool CHtmlSourceCtrl::SubclassWindow(HWND hwnd) {
    if (!CWindowImpl::SubclassWindow(hwnd))
        return false;
    Prepare();
    return true;
}

void CHtmlSourceCtrl::Prepare() {
    SetupHtmlStyles();
    // Copy and cut are ours: the component's keys for them and its popup menu go.
    const int keys[][2] = {
        {'C', SCMOD_CTRL}, {'X', SCMOD_CTRL}, {SCK_INSERT, SCMOD_CTRL}, {SCK_DELETE, SCMOD_SHIFT}};
    for (const auto& key : keys)
        Send(SCI_CLEARCMDKEY, static_cast<WPARAM>(key[0] + (key[1] << 16)));
    // With the component's popup off, only OnContextMenu's menu appears.
    Send(SCI_USEPOPUP, SC_POPUP_NEVER);
}

void CHtmlSourceCtrl::SetupHtmlStyles() {
    Send(SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(CreateHypertextLexer()));
    Send(SCI_SETKEYWORDS, 0, reinterpret_cast<LPARAM>(kHtmlKeywords));
    // Clearing copies the default style onto every style, so it has to come before any colour is
    // set. After it, only style 0 gets the 11-point face; the grouped styles get colours only.
    Send(SCI_STYLECLEARALL);
    SetStyle(0, 0x000000, 0xFFFFFF, 11, "Times New Roman");
    for (const StyleGroup& group : kStyleGroups)
        for (int style : group.styles)
            SetStyle(style, group.fore, group.back);
    Send(SCI_STYLESETBOLD, 74, 1);
    Send(SCI_STYLESETBOLD, 84, 1);
}

void CHtmlSourceCtrl::SetStyle(int style, COLORREF fore, COLORREF back, int size,
                               const char* face) {
    Send(SCI_STYLESETFORE, static_cast<WPARAM>(style), static_cast<LPARAM>(fore));
    Send(SCI_STYLESETBACK, static_cast<WPARAM>(style), static_cast<LPARAM>(back));
    // A size of 0 and a null face leave those attributes as they were.
    if (size > 0)
        Send(SCI_STYLESETSIZE, static_cast<WPARAM>(style), size);
    if (face)
        Send(SCI_STYLESETFONT, static_cast<WPARAM>(style), reinterpret_cast<LPARAM>(face));
}

void CHtmlSourceCtrl::Wrap(const std::string& opening, const std::string& closing) {
    // The selection stays as the document holds it: only the tags are converted.
    const std::string document =
        ToDocument(opening) + GetSelectedDocumentText() + ToDocument(closing);
    Send(SCI_REPLACESEL, 0, reinterpret_cast<LPARAM>(document.c_str()));
}

void CHtmlSourceCtrl::InsertBlock(const std::string& text) {
    long start = 0;
    long end = 0;
    GetSelection(start, end);
    const long inserted = InsertText(start, text);
    // Only the start moves: with a selection starting at 10 and InsertText returning 6, the start
    // becomes 16. The end is not set here.
    SetSelectionStart(start + inserted);
}

void CHtmlSourceCtrl::SetLanguageOverride(unsigned systemLanguage, unsigned userLanguage) {
    g_systemLanguageOverride = systemLanguage;
    g_userLanguageOverride = userLanguage;
}

bool CHtmlSourceCtrl::CopyToClipboard() {
    // Nothing selected: what the clipboard holds stays there.
    if (!HasSelection())
        return false;
    // CF_TEXT is read in the code page of the view's texts, or the system's when they are
    // UTF-8 (as CF_TEXT readers take it); CF_UNICODETEXT takes the selection from the document
    // itself, so nothing outside that code page is lost.
    const std::string document = GetSelectedDocumentText();
    std::string text = FromDocument(document);
    if (GetTextCodePage() == CharsetUtf8 && DocumentIsUtf8())
        ConvertCharset(text, CharsetUtf8, GetSystemCharsetKind());
    const bool rectangular = Send(SCI_SELECTIONISRECTANGLE) != 0;
    const bool unicode = DocumentIsUtf8();
    if (!::OpenClipboard(m_hWnd))
        return false;
    ::EmptyClipboard();
    const unsigned systemLanguage =
        g_systemLanguageOverride ? g_systemLanguageOverride : ::GetSystemDefaultLangID();
    const unsigned userLanguage =
        g_userLanguageOverride ? g_userLanguageOverride : ::GetUserDefaultLangID();
    bool ok = true;
    // A zero locale writes no locale block. Any other locale goes in before the text formats.
    const std::uint32_t locale = ClipboardLocaleFor(systemLanguage, userLanguage);
    if (locale != 0)
        ok = PutClipboardLocale(locale);
    if (ok)
        ok = PutClipboardBlock(CF_TEXT, text.c_str(), text.size() + 1);
    if (ok && unicode) {
        // The input length counts the terminator, so the result length includes it and the wide
        // string ends in a zero. A failed conversion leaves a single zero.
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, document.c_str(),
                                                 static_cast<int>(document.size()) + 1, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
        if (length > 0)
            ::MultiByteToWideChar(CP_UTF8, 0, document.c_str(),
                                  static_cast<int>(document.size()) + 1, &wide[0], length);
        // The size is in bytes and includes the terminator.
        ok = PutClipboardBlock(CF_UNICODETEXT, wide.c_str(), wide.size() * sizeof(wchar_t));
    }
    if (ok && rectangular)
        ::SetClipboardData(::RegisterClipboardFormatA("MSDEVColumnSelect"), nullptr);
    ::CloseClipboard();
    return ok;
}

void CHtmlSourceCtrl::Cut() {
    if (!HasSelection() || Send(SCI_GETREADONLY))
        return;
    // The selection is removed only when the copy succeeded, so a failed clipboard loses no text.
    if (CopyToClipboard())
        Send(SCI_CLEAR);
}

LRESULT CHtmlSourceCtrl::OnCopy(UINT, WPARAM, LPARAM, bool&) {
    Copy();
    return 0;
}

LRESULT CHtmlSourceCtrl::OnCut(UINT, WPARAM, LPARAM, bool&) {
    Cut();
    return 0;
}

LRESULT CHtmlSourceCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A negative key state means the key is down.
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    if (control && !shift && (wParam == 'C' || wParam == VK_INSERT)) {
        Copy();
        return 0;
    }
    if ((control && !shift && wParam == 'X') || (shift && !control && wParam == VK_DELETE)) {
        Cut();
        return 0;
    }
    // Every other key, Ctrl+Shift+C included, goes on to the component.
    handled = false;
    return 0;
}

LRESULT CHtmlSourceCtrl::OnChar(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A Ctrl+letter the component has no command for arrives as a control character (Ctrl+N
    // as 0x0E), which it would insert as text. Enter and Tab are its own commands already.
    if (wParam < 0x20 || wParam == 0x7F)
        return 0;
    handled = false;
    return 0;
}

void CHtmlSourceCtrl::SetMenuChooser(int (*choose)(HMENU menu)) {
    g_menuChooser = choose;
}

bool CHtmlSourceCtrl::RunMenuCommand(int command) {
    switch (command) {
    case ID_BLOG_UNDO:
        Send(SCI_UNDO);
        return true;
    case ID_BLOG_CUT:
        Cut();
        return true;
    case ID_BLOG_COPY:
        Copy();
        return true;
    case ID_BLOG_PASTE:
        Send(SCI_PASTE);
        return true;
    case ID_BLOG_SELECT_ALL:
        Send(SCI_SELECTALL);
        return true;
    // Also reached for 0, which TrackPopupMenu returns when the menu is dismissed.
    default:
        return false;
    }
}

LRESULT CHtmlSourceCtrl::OnContextMenu(UINT, WPARAM, LPARAM lParam, bool&) {
    // The menu is loaded afresh for each right click and destroyed before the chosen command runs.
    HMENU menu =
        ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_HTML_SOURCE_CONTEXT));
    if (!menu)
        return 0;
    TranslateMenu(menu, IDR_HTML_SOURCE_CONTEXT);
    HMENU popup = ::GetSubMenu(menu, 0);
    const bool selection = HasSelection();
    const bool readOnly = Send(SCI_GETREADONLY) != 0;
    const auto enable = [popup](int id, bool on) {
        ::EnableMenuItem(popup, static_cast<UINT>(id),
                         MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(ID_BLOG_UNDO, !readOnly && Send(SCI_CANUNDO) != 0);
    enable(ID_BLOG_CUT, !readOnly && selection);
    enable(ID_BLOG_COPY, selection);
    enable(ID_BLOG_PASTE, !readOnly && Send(SCI_CANPASTE) != 0);
    // From the keyboard (Shift+F10, the menu key) the menu opens at the caret.
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        const LRESULT caret = Send(SCI_GETCURRENTPOS);
        at.x = static_cast<LONG>(Send(SCI_POINTXFROMPOSITION, 0, caret));
        at.y = static_cast<LONG>(Send(SCI_POINTYFROMPOSITION, 0, caret));
        ::ClientToScreen(m_hWnd, &at);
    }
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so RunMenuCommand runs it
    // below; TPM_NONOTIFY keeps the menu's notifications from reaching the window.
    const int command =
        g_menuChooser ? g_menuChooser(popup)
                      : static_cast<int>(::TrackPopupMenu(
                            popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                            at.x, at.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    RunMenuCommand(command);
    return 0;
}
