/*
 * Helpers that send list-view messages straight to the given window, plus a line-end conversion
 * for edit controls.
 */
#include "dialogs/win/ReportList.h"

#include <commctrl.h>

namespace ReportList {

// With wParam 0, LVM_SETEXTENDEDLISTVIEWSTYLE sets the extended styles to exactly full-row
// selection and grid lines. Columns are inserted left to right, and each column's index is also
// the subitem it shows.
void Setup(HWND list, const std::vector<std::pair<std::string, int>>& columns) {
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    int index = 0;
    for (const auto& column : columns) {
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // The list view copies the title during the insert, so the pointer only has to live for
        // the call.
        lvc.pszText = const_cast<char*>(column.first.c_str());
        lvc.cx = column.second;
        lvc.iSubItem = index;
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&lvc));
        ++index;
    }
}

// Clears the list, then turns each row into one item. The first text is inserted with
// LVM_INSERTITEMA, and the remaining texts are set as that item's subitems with its row index as
// wParam.
void SetRows(HWND list, const std::vector<std::vector<std::string>>& rows) {
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    int row = 0;
    for (const auto& texts : rows) {
        for (std::size_t sub = 0; sub < texts.size(); ++sub) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = static_cast<int>(sub);
            item.pszText = const_cast<char*>(texts[sub].c_str());
            ::SendMessageA(list, sub == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA,
                           sub == 0 ? 0 : static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&item));
        }
        ++row;
    }
}

int Selection(HWND list) {
    // Searching from -1 starts at the first item, so the result is the first selected row or -1.
    return static_cast<int>(
        ::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Adds "\r" before each "\n" that lacks one: "a\nb\r\nc" becomes "a\r\nb\r\nc", and existing pairs
// stay as they are. The reservation allows one added byte per 16.
std::string ToEditLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace ReportList
