/*
 * A modeless find box over one edit control or editing component. Show creates it once and raises
 * it on later calls. OnFind reads the whole text on each press and searches from the end of the
 * current selection. Cancel destroys the window rather than ending a modal loop.
 */
#include "dialogs/win/SourceFindDialog.h"

#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "dialogs/PatternBuilder.h"
#include "foundation/Charset.h"
#include "resources/StringIds.h"

#include <Scintilla.h>

CSourceFindDialog::CSourceFindDialog(HWND source)
    : CSimpleDialog(IDD_FIND_TEXT), m_source(source) {}

CSourceFindDialog::~CSourceFindDialog() {
    // The window may still be open when the object goes away, so it is destroyed here.
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

void CSourceFindDialog::Show(HWND owner) {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
        return;
    }
    Create(owner);
    if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_SHOW);
}

LRESULT CSourceFindDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    PrepareWindow(false);
    return TRUE;
}

LRESULT CSourceFindDialog::OnFind(WORD, WORD, HWND, bool&) {
    std::string what = ItemText(IDC_FINDTEXT_WHAT);
    // An empty search does nothing and shows no message.
    if (what.empty())
        return 0;
    std::string text;
    if (::SendMessageA(m_source, SCI_GETCODEPAGE, 0, 0) == SC_CP_UTF8) {
        // The editing component's places are bytes of its UTF-8 text (its window text is
        // the system code page's, with other places); what was typed is the system's.
        const LRESULT length = ::SendMessageA(m_source, SCI_GETLENGTH, 0, 0);
        // SCI_GETTEXT writes a terminator, so the buffer gets one more byte, which the next resize
        // drops.
        text.resize(static_cast<std::size_t>(length) + 1);
        ::SendMessageA(m_source, SCI_GETTEXT, static_cast<WPARAM>(length) + 1,
                       reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<std::size_t>(length));
        what = CodePageToUtf8(what, GetSystemCharsetKind());
    } else {
        const int length = ::GetWindowTextLengthA(m_source);
        text.resize(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
        text.resize(static_cast<std::size_t>(::GetWindowTextA(m_source, &text[0], length + 1)));
    }
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(m_source, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // The search starts at the selection's end, so repeated presses step through the matches. For
    // a selection ending at 10 and a 3-byte match found at 14, the new selection runs from 14 to
    // 17.
    const std::size_t at = FindTextFrom(text, what, end, IsItemChecked(IDC_FINDTEXT_MATCH_CASE));
    if (at == std::string::npos) {
        AppMessageBox(m_hWnd, LoadUiString(IDS_WEB_TEXT_NOT_FOUND), "Find",
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ::SendMessageA(m_source, EM_SETSEL, static_cast<WPARAM>(at),
                   static_cast<LPARAM>(at + what.size()));
    ::SendMessageA(m_source, EM_SCROLLCARET, 0, 0);
    return 0;
}

LRESULT CSourceFindDialog::OnCancel(WORD, WORD, HWND, bool&) {
    ::DestroyWindow(m_hWnd);
    return 0;
}
