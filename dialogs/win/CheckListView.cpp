/*
 * Helpers for the check-box list views. Setup turns on check boxes and full-row selection, and
 * SetAllChecks and CheckedItemData walk the rows from 0 to the item count. CRowPainter answers
 * custom draw in stages. At prepaint it asks for a call per row. At item prepaint it either paints
 * the selected row of a focused list in the highlight colours and asks for postpaint, or stripes
 * odd rows. At postpaint it draws the frame. m_paintedSelected carries the row from its prepaint
 * to its postpaint.
 */
#include "dialogs/win/CheckListView.h"

#include "framework/win/Handle.h"

namespace CheckListView {

void Setup(HWND list) {
    // The mask equals the value, so only these two bits are set and the list's other extended
    // styles stay as they were.
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                                        LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
}

void SetAllChecks(HWND list, bool checked) {
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row)
        ListView_SetCheckState(list, row, checked ? TRUE : FALSE);
}

std::vector<LPARAM> CheckedItemData(HWND list) {
    std::vector<LPARAM> data;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row) {
        // Unchecked rows are skipped, so the data keeps row order; an empty list gives an empty
        // vector.
        if (!ListView_GetCheckState(list, row))
            continue;
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        // A row whose item cannot be read is left out, so the vector can be shorter than the
        // number of checked rows.
        if (::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
            data.push_back(item.lParam);
    }
    return data;
}

LRESULT CRowPainter::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
    HWND list = draw->nmcd.hdr.hwndFrom;
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without CDRF_NOTIFYITEMDRAW no row would get CDDS_ITEMPREPAINT, and neither the stripes
        // nor the selection look would be drawn.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        // When the list lacks the focus, a selected row falls through to the stripe test and the
        // list's default selection drawing.
        if (ListView_GetItemState(list, row, LVIS_SELECTED) != 0 && ::GetFocus() == list) {
            draw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw->clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
            // Drawn as not selected, in our colours; the row's state itself stays (changing
            // it here would repaint the row again and again).
            draw->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
            m_paintedSelected = row;
            return CDRF_NOTIFYPOSTPAINT;
        }
        // Rows are zero-based, so rows 1, 3, 5 (the second, fourth, sixth) get the stripe.
        if (row % 2 == 1)
            draw->clrTextBk = kStripeColor;
        return CDRF_DODEFAULT;
    case CDDS_ITEMPOSTPAINT:
        if (row == m_paintedSelected) {
            RECT label = {}, bounds = {};
            ListView_GetItemRect(list, row, &label, LVIR_LABEL);
            ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
            // The frame starts at the label's left, past the check box, spans the row's full
            // height, and has one pixel taken off its right and bottom.
            RECT frame = {label.left, bounds.top, bounds.right - 1, bounds.bottom - 1};
            CBrushHandle navy(::CreateSolidBrush(kSelectionFrame));
            ::FrameRect(draw->nmcd.hdc, &frame, navy);
            // Reset so that a later postpaint of another row draws no frame.
            m_paintedSelected = -1;
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

} // namespace CheckListView
