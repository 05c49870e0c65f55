// The item list's painting: one memory bitmap, the visible rows only, one copy to the screen.
#include "controls/win/ItemListCtrl.h"

#include "framework/win/Gdi.h"

#include <algorithm>

namespace {

// Padding inside each side of a cell's text area; AutoSizeColumn adds the same 6 pixels twice.
constexpr int kCellMargin = 6;

// ExtTextOutA with ETO_OPAQUE and no text paints the rectangle in the background colour, which is
// set first and restored afterwards.
void Fill(HDC dc, const RECT& rc, COLORREF color) {
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

} // namespace

LRESULT CItemListCtrl::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC paint(m_hWnd);
    RECT update = {};
    ::GetClipBox(paint, &update);
    PaintBuffered(paint, update);
    return 0;
}

LRESULT CItemListCtrl::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    // WM_PRINTCLIENT carries the target DC in wParam and asks for the whole client area.
    PaintBuffered(reinterpret_cast<HDC>(wParam), GetClientRect());
    return 0;
}

void CItemListCtrl::PaintBuffered(HDC paint, RECT update) {
    RECT client = GetClientRect();
    // The top is clamped to BodyTop so nothing is drawn above the rows; an update that lies wholly
    // above them becomes empty and returns.
    update.top = std::max<LONG>(update.top, BodyTop());
    if (update.bottom <= update.top || update.right <= update.left)
        return;
    // The bitmap covers only the update rectangle, not the whole client.
    int width = update.right - update.left, height = update.bottom - update.top;
    HDC memory = ::CreateCompatibleDC(paint);
    CBitmapHandle bitmap(::CreateCompatibleBitmap(paint, width, height));
    {
        CSelectObject selectBitmap(memory, bitmap.Get());
        ::SetWindowOrgEx(memory, update.left, update.top, nullptr);
        Fill(memory, update, m_window);
        ::SetBkMode(memory, TRANSPARENT);
        // An empty list shows m_emptyText in grey, centred in the body.
        if (m_model.RowCount() == 0) {
            CSelectObject font(memory, m_normal);
            RECT body = {client.left, BodyTop(), client.right, client.bottom};
            ::SetTextColor(memory, ::GetSysColor(COLOR_GRAYTEXT));
            // DT_VCENTER centres single lines only: the wrapped text is measured and placed.
            const UINT format = DT_CENTER | DT_NOPREFIX | DT_WORDBREAK;
            RECT measured = body;
            ::DrawTextA(memory, m_emptyText.c_str(), -1, &measured, format | DT_CALCRECT);
            const int height = measured.bottom - measured.top;
            // Text taller than the body starts at the body's top rather than above it.
            if (height < body.bottom - body.top)
                body.top += (body.bottom - body.top - height) / 2;
            ::DrawTextA(memory, m_emptyText.c_str(), -1, &body, format);
        } else {
            RowPaint look;
            int scrollWidth = 0;
            // The columns are laid out once, in display order, and reused for every row. An
            // unknown column gets format 0 and is drawn left-aligned. scrollWidth sums the widths
            // of the shown columns.
            for (int column : ShownColumnOrder()) {
                const int w = GetColumnWidth(column);
                const bool known = column >= 0 && column < GetColumnCount();
                look.columns.push_back(
                    {column, w, known ? m_columns[static_cast<std::size_t>(column)].format : 0});
                scrollWidth += w;
            }
            look.focused = ::GetFocus() == m_hWnd;
            look.style = static_cast<DWORD>(GetStyle());
            look.focusRow = m_model.Focus();
            // Only a row that has the focus can have a focus cell.
            look.focusCell = look.focusRow >= 0 ? GetFocusCell() : -1;
            if (m_images)
                ::ImageList_GetIconSize(m_images, &look.imageWidth, &look.imageHeight);
            if (m_stateImages)
                ::ImageList_GetIconSize(m_stateImages, &look.stateWidth, &look.stateHeight);
            CPenHandle grid;
            // The grid pen is made only when a grid style is set; a null gridPen makes
            // DrawGridLines do nothing. The pen lives in grid until every row has been drawn.
            if (look.style & (ILS_HGRIDLINES | ILS_VGRIDLINES)) {
                grid.Reset(::CreatePen(PS_SOLID, 1, m_grid));
                look.gridPen = grid.Get();
            }
            // GetRowRect's rectangles, the same for every row but their tops.
            const LONG left = -m_scrollX;
            // Rows reach at least the client's right edge, and further when the columns are wider:
            // columns 600 wide, scrolled by 100, in a 400-pixel client end at 500.
            const LONG right = std::max<LONG>(client.right, scrollWidth - m_scrollX);
            // The loop starts at the first visible row, stops at the first row below the update
            // and skips rows above it. RowTop(row + 1) gives each row its own height, preview
            // lines included.
            for (int row = FirstVisibleRow(); row < m_model.RowCount(); ++row) {
                const RECT rc = {left, BodyTop() + RowTop(row) - m_scrollY, right,
                                 BodyTop() + RowTop(row + 1) - m_scrollY};
                if (rc.top >= update.bottom)
                    break;
                if (rc.bottom <= update.top)
                    continue;
                DrawRow(memory, row, rc, look);
            }
        }
        ::BitBlt(paint, update.left, update.top, width, height, memory, update.left, update.top,
                 SRCCOPY);
    }
    ::DeleteDC(memory);
}

// Draws one row into rc in this order: background, then each shown cell's images, check box and
// text, then the parent's preview, the grid lines and the focus frame, so later parts lie over
// earlier ones.
void CItemListCtrl::DrawRow(HDC dc, int row, const RECT& rc, const RowPaint& look) {
    const CListRow& info = m_model.Row(row);
    const std::intptr_t param = info.param;
    const int rowStyle = info.style;
    const int previewHeight = info.previewHeight;
    bool selected = m_model.IsSelected(row);
    const bool focused = look.focused;
    // Looks up an extra colour by index. A negative or too-large index leaves color untouched and
    // returns false, so the default colour stays.
    auto extra = [this](int index, COLORREF& color) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_extraColors.size())
            return false;
        color = m_extraColors[static_cast<std::size_t>(index)];
        return true;
    };
    COLORREF back = m_window;
    // Selection colours win over the row's own background, and a list without focus uses
    // m_inactiveBack.
    if (selected)
        back = focused ? m_selectedBack : m_inactiveBack;
    else
        extra(info.background, back);
    Fill(dc, rc, back);
    const std::vector<CListCell>& cells = m_model.Cells(row);
    // Only the focused row draws a focus cell.
    const int focusCell = row == look.focusRow ? look.focusCell : -1;
    RECT focusCellRect = {0, 0, 0, 0};
    int x = rc.left;
    for (const RowPaint::Column& shown : look.columns) {
        const int column = shown.column;
        int w = shown.width;
        // Cells take the base row height; any preview lines lie below it.
        RECT cellRect = {x, rc.top, x + w, rc.top + m_rowHeight};
        x += w;
        // The focus cell's rectangle is kept even for a column the row has no cell for.
        if (column == focusCell)
            focusCellRect = cellRect;
        if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
            continue;
        const CListCell& cell = cells[static_cast<std::size_t>(column)];
        unsigned format = shown.format;
        COLORREF cellBack = back;
        // A cell's own background shows only on unselected rows.
        if (!selected && extra(cell.background, cellBack))
            Fill(dc, cellRect, cellBack);
        RECT inner = cellRect;
        // The indent is counted in cell-image widths, as a tree counts its levels.
        inner.left += cell.indent * (m_imageWidth > 0 ? m_imageWidth : 16);
        if (cell.stateImage >= 0 && m_stateImages) {
            ::ImageList_Draw(m_stateImages, cell.stateImage, dc, inner.left + 2,
                             (inner.top + inner.bottom - look.stateHeight) / 2, ILD_TRANSPARENT);
            inner.left += 2 + look.stateWidth;
        }
        if (cell.image >= 0 && m_images) {
            // An image with no text, no state image and no indent is centred in the cell.
            // Otherwise it sits 2 pixels in from the left and the text follows it.
            bool alone = !cell.hasText && cell.stateImage < 0 && cell.indent == 0;
            int ix = alone ? (inner.left + inner.right - look.imageWidth) / 2 : inner.left + 2;
            ::ImageList_Draw(m_images, cell.image, dc, ix,
                             (inner.top + inner.bottom - look.imageHeight) / 2, ILD_TRANSPARENT);
            inner.left = ix + look.imageWidth;
        }
        // A check value of -1 means no box, 0 draws it empty, and any other value draws it
        // checked. The box is 13 pixels square, centred in what is left of the cell.
        if (cell.check >= 0) {
            RECT box = {(inner.left + inner.right) / 2 - 6, (inner.top + inner.bottom) / 2 - 6,
                        (inner.left + inner.right) / 2 + 7, (inner.top + inner.bottom) / 2 + 7};
            ::DrawFrameControl(dc, &box, DFC_BUTTON,
                               DFCS_BUTTONCHECK | (cell.check ? DFCS_CHECKED : 0));
        }
        if (cell.hasText) {
            // A cell style of 0 or more overrides the row's style; a negative one inherits the
            // row's style.
            bool bold = ((cell.style >= 0 ? cell.style : rowStyle) & CListModel::kStyleBold) != 0;
            CSelectObject font(dc, bold ? m_bold : m_normal);
            COLORREF textColor = selected ? m_selectedText : m_text;
            if (!selected)
                extra(cell.color, textColor);
            ::SetTextColor(dc, textColor);
            DrawCellText(dc, cell, inner, format, bold);
        }
    }
    // The parent paints the area below the base row height through ILN_DRAWPREVIEW, given the
    // memory DC and that rectangle; the notify mask can turn this off.
    if (previewHeight > 0) {
        NMITEMLIST preview = {};
        preview.row = row;
        preview.param = param;
        preview.dc = dc;
        preview.rc = {rc.left, rc.top + m_rowHeight, rc.right, rc.bottom};
        NotifyParent(ILN_DRAWPREVIEW, preview);
    }
    DrawGridLines(dc, rc, look);
    // The focus frame appears only while the list has the keyboard focus.
    if (row == look.focusRow && focused) {
        CBrushHandle frame(::CreateSolidBrush(m_focusFrame));
        // With focus cells the cell carries the focus; the row is framed only when asked.
        if (!(look.style & ILS_FOCUSCELL) || (look.style & ILS_FULLROWFOCUS)) {
            RECT outline = rc;
            ::FrameRect(dc, &outline, frame.Get());
        }
        // An empty focusCellRect means the focus cell is not among the shown columns.
        if (focusCellRect.right > focusCellRect.left)
            ::FrameRect(dc, &focusCellRect, frame.Get());
    }
}

void CItemListCtrl::DrawGridLines(HDC dc, const RECT& rc, const RowPaint& look) {
    if (!look.gridPen)
        return;
    CSelectObject select(dc, look.gridPen);
    if (look.style & ILS_VGRIDLINES) {
        // Vertical lines sit on each column's last pixel and the horizontal line on the row's last
        // pixel, so both stay inside rc and the next row's fill does not cover them.
        int x = rc.left;
        for (const RowPaint::Column& shown : look.columns) {
            x += shown.width;
            ::MoveToEx(dc, x - 1, rc.top, nullptr);
            ::LineTo(dc, x - 1, rc.bottom);
        }
    }
    if (look.style & ILS_HGRIDLINES) {
        ::MoveToEx(dc, rc.left, rc.bottom - 1, nullptr);
        ::LineTo(dc, rc.right, rc.bottom - 1);
    }
}

void CItemListCtrl::DrawCellText(HDC dc, const CListCell& cell, const RECT& rc, unsigned format,
                                 bool) {
    // The text is kept kCellMargin in from each side, on one line, centred vertically and cut with
    // an ellipsis when it is too long.
    RECT text = rc;
    ::InflateRect(&text, -kCellMargin, 0);
    // The low two bits of the format choose the alignment: 1 is right, 2 is centre, and 0 or 3 is
    // left.
    UINT align = (format & 3) == 1 ? DT_RIGHT : (format & 3) == 2 ? DT_CENTER : DT_LEFT;
    ::DrawTextA(dc, cell.text.data(), static_cast<int>(cell.text.size()), &text,
                align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
