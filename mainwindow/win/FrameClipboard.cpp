#include "mainwindow/win/FrameClipboard.h"

#include "blog/ClipboardLocale.h"
#include "controls/win/ClipboardBlocks.h"
#include "foundation/Charset.h"
#include "mainwindow/win/FrameAddressBox.h"
#include "mainwindow/win/FrameBrowserTabs.h"

void CFrameClipboard::RouteCopy() {
    if (HWND edit = m_addressBox.AddressBoxEdit(); edit && ::GetFocus() == edit) {
        ::SendMessageA(edit, WM_COPY, 0, 0);
        return;
    }
    m_tabs.ShownBrowser().RunCommand(OLECMDID_COPY);
}

void CFrameClipboard::RoutePaste() {
    if (HWND edit = m_addressBox.AddressBoxEdit(); edit && ::GetFocus() == edit) {
        ::SendMessageA(edit, WM_PASTE, 0, 0);
        return;
    }
    m_tabs.ShownBrowser().RunCommand(OLECMDID_PASTE);
}

bool CFrameClipboard::CopyTextToClipboard(HWND owner, const std::string& text) {
    // On a Cyrillic system the locale entry goes first, so that a program reading the 8-bit
    // text converts it with the Cyrillic code page: the locale id itself, 4 bytes.
    const LCID locale = GetSystemCharsetKind() == CharsetCp1251 ? kCyrillicClipboardLocale : 0;
    return CopyTextWithLocale(owner, text, locale);
}

LRESULT CFrameClipboard::OnCopy(WORD, WORD, HWND, bool&) {
    RouteCopy();
    return 0;
}

LRESULT CFrameClipboard::OnPaste(WORD, WORD, HWND, bool&) {
    RoutePaste();
    return 0;
}

LRESULT CFrameClipboard::OnCopySelection(WORD, WORD, HWND, bool&) {
    m_tabs.ShownBrowser().RunCommand(OLECMDID_COPY);
    return 0;
}
