// The item list's keys, mouse and header notifications.
#include "controls/win/ItemListCtrl.h"

#include "framework/win/Gdi.h"

#include <windowsx.h>

#include <algorithm>

LRESULT CItemListCtrl::NotifyParent(int code, NMITEMLIST& info) {
    // Maps the notification codes -2048 down to -2079 onto bits 0 to 31 of m_notifyMask: -2048
    // gives bit 0 and -2050 gives bit 2. Any other code, NM_RCLICK for one, wraps to a value of 32
    // or more and is always sent. A masked-off code returns 0, which callers read as "go on".
    unsigned bit = static_cast<unsigned>(-code - 2048);
    if (bit < 32 && !(m_notifyMask & (1u << bit)))
        return 0;
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = static_cast<UINT>(code);
    HWND parent = ::GetParent(m_hWnd);
    // A window without a parent has nobody to ask, so 0 lets the caller carry on.
    if (!parent)
        return 0;
    return ::SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Fills in the row's param so every event carries the parent's data for the row. A nonzero answer
// from the parent means the action is refused or already handled.
LRESULT CItemListCtrl::Notify(int code, int row, int column, UINT keyFlags, int newState) {
    NMITEMLIST info = {};
    info.row = row;
    info.column = column;
    info.keyFlags = keyFlags;
    info.newState = newState;
    info.param = GetRowParam(row);
    return NotifyParent(code, info);
}

// Reports only rows whose selection really changed; before must be sorted ascending, because
// binary_search looks up the old state in it. A veto from ILN_SELCHANGING puts the old state back
// in the model and skips both the repaint and ILN_STATECHANGED.
void CItemListCtrl::ApplySelection(const std::vector<int>& before,
                                   const std::vector<int>& changed) {
    for (int row : changed) {
        bool selected = m_model.IsSelected(row);
        bool wasSelected = std::binary_search(before.begin(), before.end(), row);
        if (selected == wasSelected)
            continue;
        if (Notify(ILN_SELCHANGING, row, -1, 0, selected ? kStateSelected : 0)) {
            m_model.SetSelected(row, wasSelected); // the parent keeps the old state
            continue;
        }
        InvalidateRow(row);
        Notify(ILN_STATECHANGED, row, -1, 0, selected ? kStateSelected : 0);
    }
}

void CItemListCtrl::SelectOnly(int row) {
    std::vector<int> before = m_model.Selected();
    std::vector<int> changed = m_model.SelectOnly(row);
    // A negative row means "select nothing": the selection is cleared, the focus is removed, and
    // changed is replaced by the cleared rows so they are repainted and reported.
    if (row < 0) {
        changed = m_model.ClearSelection();
        m_model.SetFocus(-1);
    }
    int oldFocus = m_model.Focus();
    ApplySelection(before, changed);
    InvalidateRow(oldFocus);
    EnsureVisible(row);
}

bool CItemListCtrl::SetRowSelected(int row, bool on) {
    if (!m_model.IsRow(row))
        return false;
    std::vector<int> before = m_model.Selected();
    ApplySelection(before, m_model.SetSelected(row, on));
    return true;
}

void CItemListCtrl::SortBy(int column, bool ascending) {
    m_model.SetSort(column, ascending);
    m_model.Sort();
    // Rows with preview lines are taller than the others: their tops move with the order.
    m_rowTopsDirty = true;
    m_header.SetSortMark(HeaderItemOfColumn(column), ascending);
    // A negative column removes the sort mark from the header.
    if (column < 0)
        m_header.SetSortMark(-1, true);
    if (m_hWnd)
        Invalidate(false);
}

LRESULT CItemListCtrl::OnLButtonDown(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    SetFocus();
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int column = -1;
    int row = HitTestRow(pt, &column);
    // The parent sees the click first, with the row and column that were hit; a nonzero answer
    // leaves selection and focus untouched.
    if (Notify(ILN_LBUTTONDOWN, row, column, static_cast<UINT>(wParam)))
        return 0;
    // A click that hits no row changes nothing.
    if (row < 0)
        return 0;
    bool ctrl = (wParam & MK_CONTROL) != 0;
    bool shift = (wParam & MK_SHIFT) != 0;
    int oldFocus = m_model.Focus();
    std::vector<int> before = m_model.Selected();
    // Click applies Ctrl and Shift. Both the old and the new focus rows are repainted so the focus
    // frame moves.
    ApplySelection(before, m_model.Click(row, ctrl, shift));
    InvalidateRow(oldFocus);
    InvalidateRow(row);
    SetFocusCell(column); // only a column that can take it
    return 0;
}

LRESULT CItemListCtrl::OnLButtonDblClk(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int column = -1;
    int row = HitTestRow(pt, &column);
    Notify(ILN_LDBLCLICK, row, column, static_cast<UINT>(wParam));
    return 0;
}

LRESULT CItemListCtrl::OnRButtonDown(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    SetFocus();
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int column = -1;
    int row = HitTestRow(pt, &column);
    if (Notify(ILN_RBUTTONDOWN, row, column, static_cast<UINT>(wParam)))
        return 0;
    // Right-clicking an unselected row with no modifier key selects it, as a plain left click
    // would, so NM_RCLICK refers to that row. A right click on a selected row keeps the whole
    // selection.
    if (row >= 0 && !(wParam & (MK_CONTROL | MK_SHIFT)) && !m_model.IsSelected(row)) {
        std::vector<int> before = m_model.Selected();
        ApplySelection(before, m_model.Click(row, false, false));
    }
    // NM_RCLICK goes straight to the parent, bypassing the mask, after any change to the
    // selection.
    NMITEMLIST info = {};
    info.hdr = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(NM_RCLICK)};
    info.row = row;
    info.column = column;
    info.param = GetRowParam(row);
    ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, info.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&info));
    return 0;
}

LRESULT CItemListCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
    int key = static_cast<int>(wParam);
    // The parent gets the key first, with the focused row and cell; a nonzero answer swallows it.
    if (Notify(ILN_KEYDOWN, m_model.Focus(), GetFocusCell(), static_cast<UINT>(key)))
        return 0;
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    int focus = m_model.Focus();
    int last = m_model.RowCount() - 1;
    // -2 means "no target yet"; only the cases that break out of the switch reach the move below.
    int target = -2;
    switch (key) {
    case VK_ESCAPE:
        // Escape is left unhandled, so the message goes on to default processing.
        handled = false;
        return 0;
    case VK_SPACE:
        if (focus >= 0) {
            std::vector<int> before = m_model.Selected();
            // Ctrl+Space only selects the focused row, while a plain Space toggles it.
            if (ctrl)
                ApplySelection(before, m_model.SetSelected(focus, true));
            else
                ApplySelection(before, m_model.SetSelected(focus, !m_model.IsSelected(focus)));
        }
        return 0;
    case VK_UP:
        target = focus - 1;
        break;
    case VK_DOWN:
        target = focus + 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = last;
        break;
    case VK_PRIOR: {
        int first = FirstVisibleRow();
        // On the top visible row, Page Up moves up by a page; otherwise it goes to the top visible
        // row. With first 10, last fully visible 19 and focus 10, the target is 10 - 9 = 1.
        target = focus == first ? std::max(0, first - (LastFullyVisibleRow() - first)) : first;
        break;
    }
    case VK_NEXT: {
        int lastShown = LastFullyVisibleRow();
        // Page Down works the other way: with focus 19 in the same view, the target is 19 + 9 =
        // 28, which is then clamped to the last row.
        target = focus == lastShown ? lastShown + (lastShown - FirstVisibleRow()) : lastShown;
        break;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        // With focus cells, Left and Right move the focus cell. Otherwise they scroll by an eighth
        // of the client width, at least 1 pixel, so a list 400 pixels wide scrolls by 50.
        if (GetStyle() & ILS_FOCUSCELL) {
            MoveFocusCell(key == VK_LEFT ? -1 : 1);
            return 0;
        }
        RECT client = GetClientRect();
        int step = std::max(1, static_cast<int>(client.right) / 8);
        SetScrollX(m_scrollX + (key == VK_LEFT ? -step : step));
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
    // An empty list has no row to focus.
    if (last < 0)
        return 0;
    target = std::clamp(target, 0, last);
    std::vector<int> before = m_model.Selected();
    // Shift extends the selection. The third argument is true only for Ctrl without Shift, so
    // Shift wins when both keys are down.
    ApplySelection(before, m_model.MoveFocus(target, shift, ctrl && !shift));
    InvalidateRow(focus);
    InvalidateRow(target);
    EnsureVisible(target);
    return 0;
}

LRESULT CItemListCtrl::OnFocusChange(UINT, WPARAM, LPARAM, bool& handled) {
    // Selected rows and the focus frame are drawn differently with and without focus, so the whole
    // client is repainted. Setting handled to false lets default processing run as well.
    Invalidate(false);
    handled = false;
    return 0;
}

LRESULT CItemListCtrl::OnHeaderClick(int, NMHDR* header, bool&) {
    auto* info = reinterpret_cast<NMHEADERA*>(header);
    int column = ColumnOfHeaderItem(info->iItem);
    if (Notify(ILN_HEADERCLICK, -1, column))
        return 0;
    // Sorting needs a known column, no ILS_NOSORT style, and the sortable flag, which is kept in
    // bits 16 to 23 of the column's format.
    if (column < 0 || (GetStyle() & ILS_NOSORT) ||
        !(((m_columns[static_cast<std::size_t>(column)].format >> 16) & 0xff) & kColumnSortable))
        return 0;
    // The model picks the new column and direction from the click, and SortBy applies them and
    // shows them in the header.
    m_model.ClickSortColumn(column);
    SortBy(m_model.SortColumn(), m_model.SortAscending());
    return 0;
}

LRESULT CItemListCtrl::OnDividerDblClick(int, NMHDR* header, bool&) {
    auto* info = reinterpret_cast<NMHEADERA*>(header);
    int column = ColumnOfHeaderItem(info->iItem);
    if (Notify(ILN_DIVIDERDBLCLICK, -1, column))
        return 0;
    // This is reached only when the parent did not refuse the auto-size.
    AutoSizeColumn(column);
    return 0;
}

LRESULT CItemListCtrl::OnHeaderChanged(int, NMHDR*, bool&) {
    // Header widths are copied back only for shown columns; hidden columns keep their stored
    // widths.
    for (int c = 0; c < GetColumnCount(); ++c)
        if (IsColumnShown(c))
            m_columns[static_cast<std::size_t>(c)].width = GetColumnWidth(c);
    Layout();
    Invalidate(false);
    Notify(ILN_COLUMNCHANGED, -1, -1);
    return 0;
}

void CItemListCtrl::AutoSizeColumn(int column) {
    if (column < 0 || column >= GetColumnCount())
        return;
    const Column& info = m_columns[static_cast<std::size_t>(column)];
    // Fixed columns keep their width.
    if (((info.format >> 16) & 0xff) & kColumnFixed)
        return;
    CClientDC dc(m_hWnd);
    int widest = 0;
    for (int r = 0; r < m_model.RowCount(); ++r) {
        CListCell cell = m_model.Cell(r, column);
        // Bold rows are measured in the bold font, which is wider.
        HGDIOBJ old =
            ::SelectObject(dc, (m_model.Row(r).style & CListModel::kStyleBold) ? m_bold : m_normal);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &size);
        ::SelectObject(dc, old);
        // Adds 6 pixels on each side, the margin DrawCellText leaves, plus the image width and 2
        // pixels when the cell has an image. Text 80 pixels wide with a 16-pixel image gives 80 +
        // 12 + 18 = 110.
        int w = size.cx + 2 * 6 + (cell.image >= 0 ? m_imageWidth + 2 : 0);
        widest = std::max(widest, w);
    }
    // With no rows, widest stays 0 and the width is left alone.
    if (widest > 0)
        SetColumnWidth(column, widest);
}
