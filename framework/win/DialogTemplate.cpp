/*
 * Builds a dialog template as a vector of WORDs. The constructor writes the header with a zero
 * control count and remembers where that count sits; each AddControl writes one item and patches
 * the count in place. Get returns a pointer into the vector, so it is valid only until the next
 * AddControl.
 */
#include "framework/win/DialogTemplate.h"

CDialogTemplate::CDialogTemplate(DWORD style, DWORD exStyle, short x, short y, short cx, short cy,
                                 const std::string& caption, const std::string& fontFace,
                                 WORD pointSize) {
    // Keeps DS_SETFONT in step with whether the point size and face are written after the caption.
    if (!fontFace.empty())
        style |= DS_SETFONT;
    else
        style &= ~static_cast<DWORD>(DS_SETFONT);
    AddDword(style);
    AddDword(exStyle);
    m_countIndex = m_words.size();
    AddWord(0); // item count, filled as controls are added
    AddWord(static_cast<WORD>(x));
    AddWord(static_cast<WORD>(y));
    AddWord(static_cast<WORD>(cx));
    AddWord(static_cast<WORD>(cy));
    AddWord(0); // no menu
    AddWord(0); // the default dialog class
    AddText(caption);
    if (!fontFace.empty()) {
        AddWord(pointSize);
        AddText(fontFace);
    }
}

void CDialogTemplate::AddDword(DWORD d) {
    AddWord(LOWORD(d));
    AddWord(HIWORD(d));
}

// Each text is converted from the ANSI code page and ends with a zero word. An empty text, or one
// that fails to convert, writes only that zero word.
void CDialogTemplate::AddText(const std::string& text) {
    if (!text.empty()) {
        int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
        if (length > 0) {
            std::vector<wchar_t> wide(static_cast<size_t>(length));
            ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                  wide.data(), length);
            for (wchar_t c : wide)
                AddWord(static_cast<WORD>(c));
        }
    }
    AddWord(0);
}

// Items start on a four-byte offset. For example, a header with caption "A" and no font is 13
// words long, so one padding word is added.
void CDialogTemplate::Align() {
    if (m_words.size() % 2)
        AddWord(0);
}

void CDialogTemplate::AddItemHeader(DWORD style, DWORD exStyle, short x, short y, short cx,
                                    short cy, WORD id) {
    Align();
    AddDword(style);
    AddDword(exStyle);
    AddWord(static_cast<WORD>(x));
    AddWord(static_cast<WORD>(y));
    AddWord(static_cast<WORD>(cx));
    AddWord(static_cast<WORD>(cy));
    AddWord(id);
    ++m_count;
    // The count is rewritten after every item, so the header is correct at any point between
    // calls.
    m_words[m_countIndex] = static_cast<WORD>(m_count);
}

void CDialogTemplate::AddControl(ControlClass controlClass, WORD id, DWORD style, short x, short y,
                                 short cx, short cy, const std::string& text, DWORD exStyle) {
    AddItemHeader(style, exStyle, x, y, cx, cy, id);
    // 0xFFFF followed by an ordinal names a predefined class instead of a class-name string.
    AddWord(0xFFFF);
    AddWord(controlClass);
    AddText(text);
    AddWord(0); // no creation data
}

void CDialogTemplate::AddControl(const std::string& className, WORD id, DWORD style, short x,
                                 short y, short cx, short cy, const std::string& text,
                                 DWORD exStyle) {
    AddItemHeader(style, exStyle, x, y, cx, cy, id);
    AddText(className);
    AddText(text);
    AddWord(0);
}

const DLGTEMPLATE* CDialogTemplate::Get() const {
    return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
}
