// The item list's painting: one memory bitmap, the visible rows only, one copy to the screen.
#include "controls/win/ItemListCtrl.h"

#include "framework/win/Gdi.h"

#include <algorithm>

namespace {

constexpr int kCellMargin = 6;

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
    PaintBuffered(reinterpret_cast<HDC>(wParam), GetClientRect());
    return 0;
}

void CItemListCtrl::PaintBuffered(HDC paint, RECT update) {
    RECT client = GetClientRect();
    update.top = std::max<LONG>(update.top, BodyTop());
    if (update.bottom <= update.top || update.right <= update.left)
        return;
    int width = update.right - update.left, height = update.bottom - update.top;
    HDC memory = ::CreateCompatibleDC(paint);
    CBitmapHandle bitmap(::CreateCompatibleBitmap(paint, width, height));
    {
        CSelectObject selectBitmap(memory, bitmap.Get());
        ::SetWindowOrgEx(memory, update.left, update.top, nullptr);
        Fill(memory, update, m_window);
        ::SetBkMode(memory, TRANSPARENT);
        if (m_model.RowCount() == 0) {
            CSelectObject font(memory, m_normal);
            RECT body = {client.left, BodyTop(), client.right, client.bottom};
            ::SetTextColor(memory, ::GetSysColor(COLOR_GRAYTEXT));
            // DT_VCENTER centres single lines only: the wrapped text is measured and placed.
            const UINT format = DT_CENTER | DT_NOPREFIX | DT_WORDBREAK;
            RECT measured = body;
            ::DrawTextA(memory, m_emptyText.c_str(), -1, &measured, format | DT_CALCRECT);
            const int height = measured.bottom - measured.top;
            if (height < body.bottom - body.top)
                body.top += (body.bottom - body.top - height) / 2;
            ::DrawTextA(memory, m_emptyText.c_str(), -1, &body, format);
        } else {
            for (int row = FirstVisibleRow(); row < m_model.RowCount(); ++row) {
                RECT rc = GetRowRect(row);
                if (rc.top >= update.bottom)
                    break;
                if (rc.bottom <= update.top)
                    continue;
                DrawRow(memory, row, rc);
            }
        }
        ::BitBlt(paint, update.left, update.top, width, height, memory, update.left, update.top,
                 SRCCOPY);
    }
    ::DeleteDC(memory);
}

void CItemListCtrl::DrawRow(HDC dc, int row, const RECT& rc) {
    const CListRow& info = m_model.Row(row);
    bool selected = m_model.IsSelected(row);
    bool focused = ::GetFocus() == m_hWnd;
    COLORREF back = m_window;
    if (selected)
        back = focused ? m_selectedBack : m_inactiveBack;
    else if (info.background >= 0 &&
             static_cast<std::size_t>(info.background) < m_extraColors.size())
        back = m_extraColors[static_cast<std::size_t>(info.background)];
    Fill(dc, rc, back);
    bool bold = (info.style & CListModel::kStyleBold) != 0;
    CSelectObject font(dc, bold ? m_bold : m_normal);
    ::SetTextColor(dc, selected ? m_selectedText : m_text);
    const std::vector<CListCell>& cells = m_model.Cells(row);
    int x = rc.left;
    for (int column : ShownColumnOrder()) {
        int w = GetColumnWidth(column);
        RECT cellRect = {x, rc.top, x + w, rc.top + m_rowHeight};
        x += w;
        if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
            continue;
        const CListCell& cell = cells[static_cast<std::size_t>(column)];
        unsigned format = m_columns[static_cast<std::size_t>(column)].format;
        RECT inner = cellRect;
        if (cell.image >= 0 && m_images) {
            int imageHeight = 0, imageWidth = 0;
            ::ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
            int ix = cell.hasText ? inner.left + 2 : (inner.left + inner.right - imageWidth) / 2;
            ::ImageList_Draw(m_images, cell.image, dc, ix,
                             (inner.top + inner.bottom - imageHeight) / 2, ILD_TRANSPARENT);
            inner.left = ix + imageWidth;
        }
        if (cell.check >= 0) {
            RECT box = {(inner.left + inner.right) / 2 - 6, (inner.top + inner.bottom) / 2 - 6,
                        (inner.left + inner.right) / 2 + 7, (inner.top + inner.bottom) / 2 + 7};
            ::DrawFrameControl(dc, &box, DFC_BUTTON,
                               DFCS_BUTTONCHECK | (cell.check ? DFCS_CHECKED : 0));
        }
        if (cell.hasText) {
            if (cell.color >= 0 && static_cast<std::size_t>(cell.color) < m_extraColors.size() &&
                !selected)
                ::SetTextColor(dc, m_extraColors[static_cast<std::size_t>(cell.color)]);
            DrawCellText(dc, cell, inner, format, bold);
            ::SetTextColor(dc, selected ? m_selectedText : m_text);
        }
    }
    if (info.previewHeight > 0) {
        NMITEMLIST preview = {};
        preview.row = row;
        preview.param = info.param;
        preview.dc = dc;
        preview.rc = {rc.left, rc.top + m_rowHeight, rc.right, rc.bottom};
        NotifyParent(ILN_DRAWPREVIEW, preview);
    }
    if (row == m_model.Focus() && ::GetFocus() == m_hWnd) {
        CBrushHandle frame(::CreateSolidBrush(m_focusFrame));
        RECT outline = rc;
        ::FrameRect(dc, &outline, frame.Get());
    }
}

void CItemListCtrl::DrawCellText(HDC dc, const CListCell& cell, const RECT& rc, unsigned format,
                                 bool) {
    RECT text = rc;
    ::InflateRect(&text, -kCellMargin, 0);
    UINT align = (format & 3) == 1 ? DT_RIGHT : (format & 3) == 2 ? DT_CENTER : DT_LEFT;
    ::DrawTextA(dc, cell.text.data(), static_cast<int>(cell.text.size()), &text,
                align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
