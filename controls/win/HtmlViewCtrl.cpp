#include "controls/win/HtmlViewCtrl.h"

#include <ILexer.h>
#include <LexerModule.h>
#include <SciLexer.h>
#include <Scintilla.h>

extern "C" int Scintilla_RegisterClasses(void* instance);
// Lexilla's HTML lexer, linked in on its own.
extern Lexilla::LexerModule lmHTML;

bool RegisterEditingComponent() {
    static const bool registered = [] {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        if (Scintilla_RegisterClasses(instance))
            return true;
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
    // Texts are in the system code page, one byte a character.
    Send(SCI_SETCODEPAGE, ::GetACP());
    Send(SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(lmHTML.Create()));
    Send(SCI_STYLECLEARALL);
    for (const Colour& c : kColours)
        Send(SCI_STYLESETFORE, static_cast<WPARAM>(c.style), static_cast<LPARAM>(c.fore));
    Send(SCI_SETMARGINWIDTHN, 1, 0); // no symbol margin: the text starts at the edge
    Send(SCI_SETREADONLY, 1);
    return hwnd;
}

void CHtmlViewCtrl::SetPageText(const std::string& text) {
    Send(SCI_SETREADONLY, 0);
    Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETREADONLY, 1);
    Send(SCI_GOTOPOS, 0);
}

std::string CHtmlViewCtrl::GetText() const {
    const LRESULT length = Send(SCI_GETLENGTH);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    Send(SCI_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void CHtmlViewCtrl::GetSelection(long& start, long& end) const {
    start = static_cast<long>(Send(SCI_GETSELECTIONSTART));
    end = static_cast<long>(Send(SCI_GETSELECTIONEND));
}

void CHtmlViewCtrl::SetSelection(long start, long end) {
    Send(SCI_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    Send(SCI_SCROLLCARET);
}

bool CHtmlViewCtrl::IsReadOnly() const {
    return Send(SCI_GETREADONLY) != 0;
}
