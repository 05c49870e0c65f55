#include "blog/win/ScintillaWnd.h"

#include <Scintilla.h>
#include <cstdint>

namespace Scintilla::Internal {
class ScintillaWin;
std::intptr_t DirectFunction(ScintillaWin* sci, UINT message, std::uintptr_t wParam,
                             std::intptr_t lParam);
} // namespace Scintilla::Internal

// The component's direct-call entry, exported by the program under its documented name (see
// resources/Glimmerpost.def) for code that drives an editing window without messages.
extern "C" LRESULT __stdcall Scintilla_DirectFunction(void* sci, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
    return Scintilla::Internal::DirectFunction(static_cast<Scintilla::Internal::ScintillaWin*>(sci),
                                               message, wParam, lParam);
}

bool CScintillaWnd::DocumentIsUtf8() const {
    return Send(SCI_GETCODEPAGE) == SC_CP_UTF8;
}

std::string CScintillaWnd::ToDocument(const std::string& text) const {
    // The component's mode is asked on every call. There is no conversion when the caller's texts
    // are already UTF-8 or the component is not in UTF-8 mode; otherwise the text is converted
    // from m_codePage to UTF-8.
    if (m_codePage == CharsetUtf8 || !DocumentIsUtf8())
        return text;
    return CodePageToUtf8(text, m_codePage);
}

std::string CScintillaWnd::FromDocument(const std::string& text) const {
    if (m_codePage == CharsetUtf8 || !DocumentIsUtf8())
        return text;
    std::string out = text;
    ConvertCharset(out, CharsetUtf8, m_codePage);
    return out;
}

long CScintillaWnd::InsertText(long position, const std::string& text) {
    const std::string document = ToDocument(text);
    Send(SCI_INSERTTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(document.c_str()));
    // Returns the converted size: a non-ASCII character of a single-byte code page becomes two or
    // more UTF-8 bytes, so this can exceed text.size().
    return static_cast<long>(document.size());
}

void CScintillaWnd::SetSelectionStart(long position) {
    Send(SCI_SETSELECTIONSTART, static_cast<WPARAM>(position));
}

std::string CScintillaWnd::GetSelectedText() const {
    return FromDocument(GetSelectedDocumentText());
}

std::string CScintillaWnd::GetSelectedDocumentText() const {
    long start = 0;
    long end = 0;
    GetSelection(start, end);
    if (start == end)
        return std::string();
    // Scintilla 5 answers the length without the terminator and writes one more byte.
    const LRESULT length = Send(SCI_GETSELTEXT, 0, 0);
    if (length <= 0)
        return std::string();
    // Room for that extra byte; the resize below trims it off.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    Send(SCI_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void CScintillaWnd::ReplaceSel(const std::string& text) {
    const std::string document = ToDocument(text);
    Send(SCI_REPLACESEL, 0, reinterpret_cast<LPARAM>(document.c_str()));
}

bool CScintillaWnd::HasSelection() const {
    long start = 0;
    long end = 0;
    GetSelection(start, end);
    return start != end;
}

void CScintillaWnd::GetSelection(long& start, long& end) const {
    start = static_cast<long>(Send(SCI_GETSELECTIONSTART));
    end = static_cast<long>(Send(SCI_GETSELECTIONEND));
}

std::string CScintillaWnd::GetText() const {
    const LRESULT length = Send(SCI_GETLENGTH);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The size passed counts the terminator, so all length bytes of the document are copied.
    Send(SCI_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return FromDocument(text);
}

void CScintillaWnd::SetText(const std::string& text) {
    const std::string document = ToDocument(text);
    Send(SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(document.c_str()));
}
