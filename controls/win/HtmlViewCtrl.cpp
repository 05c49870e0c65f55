/*
 * Registers the Scintilla classes once, then creates a read-only Scintilla child set up for UTF-8,
 * with the HTML lexer and a fixed colour for each markup style. Pages are loaded through a
 * CUtf8PageText that converts them to UTF-8. Selection offsets are mapped in both directions
 * between page bytes and shown bytes through that same object, so it must hold the page now on
 * display.
 */
#include "controls/win/HtmlViewCtrl.h"

#include <ILexer.h>
#include <LexerModule.h>
#include <SciLexer.h>
#include <Scintilla.h>

extern "C" int Scintilla_RegisterClasses(void* instance);
// Lexilla's HTML lexer, linked in on its own.
extern Lexilla::LexerModule lmHTML;

bool RegisterEditingComponent() {
    // The result, failure included, is worked out on the first call and reused; a failed
    // registration is never retried.
    static const bool registered = [] {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        if (Scintilla_RegisterClasses(instance))
            return true;
        // A failed registration still counts as success when a class named Scintilla already
        // exists in the module.
        WNDCLASSEXW info = {};
        info.cbSize = sizeof info;
        return ::GetClassInfoExW(instance, L"Scintilla", &info) != FALSE;
    }();
    return registered;
}

namespace {
struct Colour {
    int style;
    COLORREF fore;
};
// Tags, unknown tags, attributes, numbers, quoted values, comments, entities.
const Colour kColours[] = {{SCE_H_TAG, 0x800000},          {SCE_H_TAGUNKNOWN, 0x800000},
                           {SCE_H_ATTRIBUTE, 0x808000},    {SCE_H_ATTRIBUTEUNKNOWN, 0x808000},
                           {SCE_H_NUMBER, 0x008080},       {SCE_H_DOUBLESTRING, 0x800080},
                           {SCE_H_SINGLESTRING, 0x800080}, {SCE_H_COMMENT, 0x008000},
                           {SCE_H_ENTITY, 0x0000FF},       {SCE_H_TAGEND, 0x800000}};
} // namespace

HWND CHtmlViewCtrl::Create(HWND parent, const RECT& rect, UINT id) {
    if (!RegisterEditingComponent())
        return nullptr;
    HWND hwnd =
        CWindowImpl::Create(parent, rect, nullptr,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            WS_EX_CLIENTEDGE, id);
    if (!hwnd)
        return nullptr;
    Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    Send(SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(lmHTML.Create()));
    // Styles are cleared before colouring, because clearing copies the default style to every
    // style and would wipe colours set earlier.
    Send(SCI_STYLECLEARALL);
    for (const Colour& c : kColours)
        Send(SCI_STYLESETFORE, static_cast<WPARAM>(c.style), static_cast<LPARAM>(c.fore));
    Send(SCI_SETMARGINWIDTHN, 1, 0); // no symbol margin: the text starts at the edge
    Send(SCI_SETREADONLY, 1);
    return hwnd;
}

void CHtmlViewCtrl::SetPageText(const std::string& page, CharsetKind charset) {
    m_page = CUtf8PageText(page, charset);
    const std::string& shown = m_page.Text();
    // The read-only flag must be off for the clear and the append to change the text.
    Send(SCI_SETREADONLY, 0);
    // Appended by length: a zero byte of the page does not end what is shown.
    Send(SCI_CLEARALL);
    Send(SCI_APPENDTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()));
    // Emptying the undo buffer keeps the previous page from coming back through undo.
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETREADONLY, 1);
    Send(SCI_GOTOPOS, 0);
}

void CHtmlViewCtrl::GetSelection(long& start, long& end) const {
    start = static_cast<long>(m_page.ToPage(static_cast<std::size_t>(Send(SCI_GETSELECTIONSTART))));
    end =
        static_cast<long>(m_page.ToPage(static_cast<std::size_t>(Send(SCI_GETSELECTIONEND)), true));
}

void CHtmlViewCtrl::SetSelection(long start, long end) {
    // Negative offsets are clamped to 0; the end is mapped with the true flag, as in GetSelection.
    const std::size_t from = m_page.ToShown(static_cast<std::size_t>(start > 0 ? start : 0));
    const std::size_t to = m_page.ToShown(static_cast<std::size_t>(end > 0 ? end : 0), true);
    Send(SCI_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
    Send(SCI_SCROLLCARET);
}

bool CHtmlViewCtrl::IsReadOnly() const {
    return Send(SCI_GETREADONLY) != 0;
}
