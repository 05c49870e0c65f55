// Copy and Paste by focus, and the clipboard text the item commands put there.
#include "mainwindow/win/MainFrame.h"

#include "blog/ClipboardLocale.h"
#include "columns/FeedItem.h"
#include "controls/win/ClipboardBlocks.h"
#include "foundation/Charset.h"

void CMainFrame::RouteCopy() {
    if (HWND edit = AddressBoxEdit(); edit && ::GetFocus() == edit) {
        ::SendMessageA(edit, WM_COPY, 0, 0);
        return;
    }
    ShownBrowser().RunCommand(OLECMDID_COPY);
}

void CMainFrame::RoutePaste() {
    if (HWND edit = AddressBoxEdit(); edit && ::GetFocus() == edit) {
        ::SendMessageA(edit, WM_PASTE, 0, 0);
        return;
    }
    ShownBrowser().RunCommand(OLECMDID_PASTE);
}

bool CMainFrame::CopyTextToClipboard(const std::string& text) {
    // On a Cyrillic system the locale entry goes first, so that a program reading the 8-bit
    // text converts it with the Cyrillic code page: the locale id itself, 4 bytes.
    const LCID locale = GetSystemCharsetKind() == CharsetCp1251 ? kCyrillicClipboardLocale : 0;
    return CopyTextWithLocale(m_hWnd, text, locale);
}

CFeedItem* CMainFrame::SelectedItem() const {
    if (!m_layout.IsThreePanel() || !m_itemList.m_hWnd)
        return nullptr;
    const std::vector<int> rows = m_itemList.GetSelectedRows();
    int row = m_itemList.GetFocusRow();
    if (rows.empty())
        return nullptr;
    if (row < 0 || std::find(rows.begin(), rows.end(), row) == rows.end())
        row = rows.front();
    return m_itemList.ItemOfRow(row);
}

LRESULT CMainFrame::OnCopy(WORD, WORD, HWND, bool&) {
    RouteCopy();
    return 0;
}

LRESULT CMainFrame::OnPaste(WORD, WORD, HWND, bool&) {
    RoutePaste();
    return 0;
}

LRESULT CMainFrame::OnCopySelection(WORD, WORD, HWND, bool&) {
    ShownBrowser().RunCommand(OLECMDID_COPY);
    return 0;
}

LRESULT CMainFrame::OnCopyItem(WORD, WORD, HWND, bool&) {
    if (const CFeedItem* item = SelectedItem())
        CopyTextToClipboard(item->GetTitle() + "\r\n" + item->GetLink());
    return 0;
}

LRESULT CMainFrame::OnItemActivated(int, NMHDR* header, bool& handled) {
    handled = false;
    if (!header || header->hwndFrom != m_itemList.m_hWnd)
        return 0;
    const auto* info = reinterpret_cast<const NMITEMLIST*>(header);
    const CFeedItem* item = m_itemList.ItemOfRow(info->row);
    if (item && !item->GetLink().empty())
        OpenAddress(item->GetLink());
    return 0;
}
