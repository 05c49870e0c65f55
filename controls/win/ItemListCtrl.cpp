/*
 * Implements an owner-drawn list control: a header child window supplies the column order and
 * widths, a row model supplies the rows, and the control turns both into pixel geometry, scroll
 * bars and notifications to its parent. Vertical geometry lives in a lazily rebuilt table of row
 * tops (one entry per row plus the content end); horizontal geometry comes from a header snapshot
 * that is read again only after the header's change count moves. Most changes end the same way:
 * mark row tops dirty, refresh the scroll bars (which clamp the scroll offsets), then invalidate.
 * In virtual mode the model asks the parent for each row's cells through ILN_GETDISPINFO.
 */
#include "controls/win/ItemListCtrl.h"

#include "framework/win/Gdi.h"

#include <algorithm>
#include <cstdlib>

CItemListCtrl::CItemListCtrl() {
    // Colours are fixed at construction: some come from the system palette and the rest are
    // literal COLORREF values.
    m_window = ::GetSysColor(COLOR_WINDOW);
    m_selectedBack = 0xD2BDB6;
    m_selectedText = 0x800000;
    m_inactiveBack = ::GetSysColor(COLOR_BTNFACE);
    m_text = ::GetSysColor(COLOR_WINDOWTEXT);
    m_focusFrame = 0x800000;
    m_grid = ::GetSysColor(COLOR_BTNFACE);
}

CItemListCtrl::~CItemListCtrl() {
    // The release handler set in Create captures this, so it is cleared before the model can
    // outlive the control and call into it.
    m_model.SetReleaseHandler(nullptr);
}

HWND CItemListCtrl::Create(HWND parent, const RECT& rc, UINT id, DWORD style) {
    if (!CWindowImpl::Create(parent, rc, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                                 WS_TABSTOP | style,
                             0, id))
        return nullptr;
    // The control creates and owns these two fonts, but SetFonts only stores handles, so a caller
    // can later switch to fonts the control does not own.
    m_ownNormal.Reset(::CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    "Times New Roman"));
    m_ownBold.Reset(::CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                  "Times New Roman"));
    SetFonts(m_ownNormal.Get(), m_ownBold.Get());
    m_header.Create(m_hWnd, kHeaderId, HDS_BUTTONS | HDS_HORZ | HDS_DRAGDROP | HDS_FULLDRAG);
    // Each row the model releases is reported as ILN_DELETEROW with row -1 and the row's
    // parameter, so the parent can free whatever that parameter refers to.
    m_model.SetReleaseHandler([this](std::intptr_t param) {
        NMITEMLIST info = {};
        info.row = -1;
        info.param = param;
        NotifyParent(ILN_DELETEROW, info);
    });
    // The header now exists, so Layout can measure its height (BodyTop) before the scroll bars are
    // sized.
    Layout();
    return m_hWnd;
}

void CItemListCtrl::SetFonts(HFONT normal, HFONT bold) {
    m_normal = normal;
    // A null bold font falls back to the normal one, so drawing never has to check for a missing
    // bold handle.
    m_bold = bold ? bold : normal;
    int height = 10;
    if (m_hWnd && m_normal) {
        CClientDC dc(m_hWnd);
        CSelectObject font(dc, m_normal);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(dc, &tm);
        // The row height is the font's line height plus 4 pixels, with a floor of 10. For example,
        // tmHeight 16 with no external leading gives 20.
        height = std::max(height, static_cast<int>(tm.tmHeight + tm.tmExternalLeading) + 4);
    }
    int imageHeight = 0, imageWidth = 0, stateHeight = 0, stateWidth = 0;
    if (m_images)
        ::ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
    if (m_stateImages)
        ::ImageList_GetIconSize(m_stateImages, &stateWidth, &stateHeight);
    // Icons need one spare pixel. With the 20 above and 16-pixel images, the result is max(20, 17,
    // 17) = 20; with 24-pixel state icons it would be 25.
    m_rowHeight = std::max({height, imageHeight + 1, stateHeight + 1});
    // Every row's top depends on the row height, so the whole table must be rebuilt.
    m_rowTopsDirty = true;
    if (m_header.m_hWnd)
        m_header.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_normal), TRUE);
    if (m_hWnd) {
        Layout();
        Invalidate(false);
    }
}

void CItemListCtrl::SetImageList(HIMAGELIST images) {
    m_images = images;
    int h = 0;
    m_imageWidth = 0;
    if (images)
        ::ImageList_GetIconSize(images, &m_imageWidth, &h);
    if (m_header.m_hWnd)
        m_header.SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // Calling SetFonts again with the current fonts recomputes the row height so it can fit the
    // new image height.
    SetFonts(m_normal, m_bold);
}

void CItemListCtrl::SetStateImageList(HIMAGELIST images) {
    m_stateImages = images;
    int h = 0;
    m_stateWidth = 0;
    if (images)
        ::ImageList_GetIconSize(images, &m_stateWidth, &h);
    SetFonts(m_normal, m_bold);
}

bool CItemListCtrl::SetVirtualRowCount(int count) {
    // Only a list created with ILS_VIRTUAL can switch to counted rows; otherwise nothing changes
    // and false is returned.
    if (!m_hWnd || !(GetStyle() & ILS_VIRTUAL))
        return false;
    m_model.SetVirtual(std::max(count, 0), [this](int ownerRow) { return AskRow(ownerRow); });
    // The parent numbers its rows in its own order, so any sort is dropped, and the header's sort
    // mark is cleared to match.
    m_model.SetSort(-1, true);
    m_header.SetSortMark(-1, true);
    m_rowTopsDirty = true;
    // Row numbers now mean different data, so the view starts again at the top; UpdateScrollBars
    // then sizes the bar to the new count.
    m_scrollY = 0;
    UpdateScrollBars();
    Invalidate(false);
    return true;
}

CListOwnedRow CItemListCtrl::AskRow(int ownerRow) {
    CListOwnedRow row;
    row.cells.resize(m_columns.size());
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        NMITEMLISTDISPINFO info = {};
        info.item.row = ownerRow;
        info.item.column = static_cast<int>(column);
        // The parameter is carried from column to column: whatever the parent stored while
        // answering one column is passed in for the next, and the last answer becomes the row's
        // parameter.
        info.item.param = row.param;
        // -1 means "not set", which lets the parent fill in only the fields it cares about.
        info.image = info.check = info.stateImage = info.color = info.background = info.style = -1;
        NotifyParent(ILN_GETDISPINFO, info.item);
        CListCell& cell = row.cells[column];
        cell.image = info.image;
        cell.check = info.check;
        cell.stateImage = info.stateImage;
        cell.color = info.color;
        cell.background = info.background;
        // A negative indent from the parent is treated as 0.
        cell.indent = std::max(0, info.indent);
        cell.style = info.style;
        cell.hasText = info.text != nullptr;
        if (info.text)
            cell.text = info.text;
        row.param = info.item.param;
    }
    // A style the parent gives for column 0 becomes the style of the whole row; with no columns
    // the row keeps its default style.
    if (!row.cells.empty() && row.cells[0].style >= 0)
        row.style = row.cells[0].style;
    return row;
}

void CItemListCtrl::InvalidateRowCache(int row) {
    m_model.InvalidateCache(row);
    if (!m_hWnd)
        return;
    // -1 drops every cached row, so the whole client area is repainted instead of a single row.
    if (row < 0)
        Invalidate(false);
    else
        InvalidateRow(row);
}

int CItemListCtrl::AddExtraColor(COLORREF color) {
    m_extraColors.push_back(color);
    // The returned index is what cells store in their colour and background fields; the first
    // colour added is index 0.
    return static_cast<int>(m_extraColors.size()) - 1;
}

void CItemListCtrl::SetEmptyText(const std::string& text) {
    m_emptyText = text;
    // The empty text is only drawn when there are no rows, so a list that has rows needs no
    // repaint.
    if (m_hWnd && GetRowCount() == 0)
        Invalidate(false);
}

int CItemListCtrl::InsertColumn(int index, const std::string& title, unsigned format, int width,
                                int image) {
    // Out-of-range positions are clamped: -5 becomes 0, and anything past the end appends.
    index = std::clamp(index, 0, GetColumnCount());
    Column column;
    column.format = format;
    // A width of zero or less falls back to 200 pixels.
    column.width = width > 0 ? width : 200;
    column.image = image;
    column.title = title;
    m_columns.insert(m_columns.begin() + index, column);
    // Stored rows get an empty cell at the new position so that cell i still belongs to column i.
    // Virtual rows are rebuilt from the parent instead, via the cache invalidation that follows.
    for (int r = 0; !m_model.IsVirtual() && r < m_model.RowCount(); ++r) {
        InsertEmptyCell(m_model.EditRow(r).cells, static_cast<std::size_t>(index));
    }
    m_model.InvalidateCache();
    // Header items carry their column's index; those after the new column move up one.
    int items = m_header.GetItemCount();
    for (int i = 0; i < items; ++i) {
        HDITEMA item = {};
        item.mask = HDI_LPARAM;
        m_header.SendMessage(HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // The new column is not in the header yet, so every existing item whose column is at or
        // after the insert position is moved up by one. Example: inserting at 1 turns items for
        // columns 0 and 1 into columns 0 and 2.
        if (item.lParam >= index) {
            ++item.lParam;
            m_header.SendMessage(HDM_SETITEMA, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&item));
        }
    }
    AddHeaderItem(index);
    return index;
}

bool CItemListCtrl::ShowColumn(int column) {
    if (column < 0 || column >= GetColumnCount() || IsColumnShown(column))
        return false;
    m_columns[static_cast<std::size_t>(column)].shown = true;
    AddHeaderItem(column);
    return true;
}

void CItemListCtrl::AddHeaderItem(int index) {
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    const unsigned format = column.format;
    const int image = column.image;
    const std::string& title = column.title;
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_WIDTH | HDI_LPARAM;
    // Low two format bits pick the alignment: 1 means right, 2 means centre, anything else means
    // left.
    item.fmt = static_cast<int>(format & 3) == 1   ? HDF_RIGHT
               : static_cast<int>(format & 3) == 2 ? HDF_CENTER
                                                   : HDF_LEFT;
    item.cxy = column.width;
    // The item's lParam holds the column index; every mapping between header items and columns
    // relies on this.
    item.lParam = index;
    if (format & kFormatHeaderText) {
        item.mask |= HDI_TEXT;
        item.fmt |= HDF_STRING;
        // The header keeps its own copy of the text once the item is inserted, so pointing into
        // the column's string is enough here.
        item.pszText = const_cast<char*>(m_columns[static_cast<std::size_t>(index)].title.c_str());
    }
    if ((format & kFormatHeaderImage) && image >= 0) {
        item.mask |= HDI_IMAGE;
        item.fmt |= HDF_IMAGE;
        item.iImage = image;
    }
    // The new item goes just after the item of the nearest lower shown column, or at 0 if there is
    // none. Example: items for columns 0 and 2 are at 0 and 1; showing column 1 finds item 0 and
    // inserts at 1.
    int at = HeaderItemOfColumn(index - 1) + 1;
    int headerIndex = static_cast<int>(m_header.SendMessage(
        HDM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)));
    // The third byte of the format holds the header flags (fitted, fixed, sortable).
    unsigned flags = (format >> 16) & 0xff;
    CItemListHeader::ItemExtra extra;
    extra.text = title;
    if (flags & kColumnFixed) {
        extra.flags = CItemListHeader::kFlagNotResizable;
        if (flags & kColumnFitted) {
            // Fitted to the header image with its margins.
            int w = m_imageWidth + 2 * CItemListHeader::kTextMargin + 2;
            HDITEMA wi = {};
            wi.mask = HDI_WIDTH;
            wi.cxy = w;
            m_header.SendMessage(HDM_SETITEMA, static_cast<WPARAM>(headerIndex),
                                 reinterpret_cast<LPARAM>(&wi));
            m_columns[static_cast<std::size_t>(index)].width = w;
        }
    } else {
        // Resizable columns are given a minimum width of 16 pixels, enforced by the header.
        extra.minWidth = 16;
    }
    m_header.SetItemExtra(headerIndex, extra);
    // The width is read back so the stored width matches what the header actually applied.
    m_columns[static_cast<std::size_t>(index)].width = m_header.GetItemWidth(headerIndex);
    Layout();
    Invalidate(false);
}

int CItemListCtrl::HeaderItemOfColumn(int column) const {
    if (column < 0)
        return -1;
    int items = const_cast<CItemListHeader&>(m_header).GetItemCount();
    int found = -1;
    for (int i = 0; i < items; ++i) {
        HDITEMA item = {};
        item.mask = HDI_LPARAM;
        ::SendMessageA(m_header.m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&item));
        // An exact match wins. Otherwise the result is the last item, in item order, whose column
        // is lower; callers that need an exact match compare it with ColumnOfHeaderItem.
        if (item.lParam == column)
            return i;
        if (item.lParam < column)
            found = i;
    }
    return found;
}

int CItemListCtrl::ColumnOfHeaderItem(int index) const {
    HDITEMA item = {};
    item.mask = HDI_LPARAM;
    if (!::SendMessageA(m_header.m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item)))
        return -1;
    return static_cast<int>(item.lParam);
}

bool CItemListCtrl::IsColumnShown(int column) const {
    return column >= 0 && column < GetColumnCount() &&
           m_columns[static_cast<std::size_t>(column)].shown;
}

bool CItemListCtrl::HideColumn(int column) {
    if (!IsColumnShown(column))
        return false;
    int item = HeaderItemOfColumn(column);
    // HeaderItemOfColumn may return the item of a lower column, so the item is checked before it
    // is deleted; that way a wrong column is never removed.
    if (item < 0 || ColumnOfHeaderItem(item) != column)
        return false;
    m_header.SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(item));
    // Only the header item goes away. The column's cells and its stored width stay, ready for
    // ShowColumn.
    m_columns[static_cast<std::size_t>(column)].shown = false;
    Layout();
    Invalidate(false);
    return true;
}

int CItemListCtrl::GetColumnWidth(int column) const {
    if (column < 0 || column >= GetColumnCount())
        return 0;
    const HeaderColumns& header = ReadHeaderColumns();
    // The header's width is preferred because the user may have dragged it. A hidden column has no
    // item (width -1), so its stored width is used.
    if (static_cast<std::size_t>(column) < header.width.size() &&
        header.width[static_cast<std::size_t>(column)] >= 0)
        return header.width[static_cast<std::size_t>(column)];
    return m_columns[static_cast<std::size_t>(column)].width;
}

bool CItemListCtrl::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount())
        return false;
    int item = HeaderItemOfColumn(column);
    // A hidden column only has its stored width changed; it takes effect when the column is shown
    // again.
    if (item >= 0 && ColumnOfHeaderItem(item) == column) {
        HDITEMA hd = {};
        hd.mask = HDI_WIDTH;
        hd.cxy = width;
        m_header.SendMessage(HDM_SETITEMA, static_cast<WPARAM>(item),
                             reinterpret_cast<LPARAM>(&hd));
        // The header may enforce a minimum width, so the width it actually kept is what gets
        // stored.
        width = m_header.GetItemWidth(item);
    }
    m_columns[static_cast<std::size_t>(column)].width = width;
    Layout();
    Invalidate(false);
    return true;
}

const CItemListCtrl::HeaderColumns& CItemListCtrl::ReadHeaderColumns() const {
    HeaderColumns& header = m_headerColumns;
    // Without a header window the snapshot is empty, and every column then falls back to its
    // stored width.
    if (!m_header.m_hWnd) {
        header = HeaderColumns();
        return header;
    }
    const unsigned changeCount = m_header.GetChangeCount();
    // The snapshot is reused until the header's change count moves or the number of columns
    // changes.
    if (header.read && header.changeCount == changeCount && header.width.size() == m_columns.size())
        return header;
    header.read = true;
    header.changeCount = changeCount;
    header.order.clear();
    header.width.assign(m_columns.size(), -1);
    const int count = const_cast<CItemListHeader&>(m_header).GetItemCount();
    if (count <= 0)
        return header;
    std::vector<int> items(static_cast<std::size_t>(count));
    ::SendMessageA(m_header.m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(items.data()));
    // By item: its column (-1 when the header cannot say), and its width.
    std::vector<int> columnOf(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        HDITEMA item = {};
        item.mask = HDI_LPARAM | HDI_WIDTH;
        if (!::SendMessageA(m_header.m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(&item)))
            continue;
        const int column = static_cast<int>(item.lParam);
        columnOf[static_cast<std::size_t>(i)] = column;
        // The first item of a column is the one it is drawn with.
        if (column >= 0 && static_cast<std::size_t>(column) < header.width.size() &&
            header.width[static_cast<std::size_t>(column)] < 0)
            header.width[static_cast<std::size_t>(column)] = item.cxy;
    }
    for (int item : items)
        header.order.push_back(item >= 0 && item < count ? columnOf[static_cast<std::size_t>(item)]
                                                         : ColumnOfHeaderItem(item));
    return header;
}

std::vector<int> CItemListCtrl::ShownColumnOrder() const {
    return ReadHeaderColumns().order;
}

int CItemListCtrl::GetScrollWidth() const {
    int width = 0;
    // The columns are summed in display order; hidden columns have no entry and add nothing.
    for (int column : ShownColumnOrder())
        width += GetColumnWidth(column);
    return width;
}

int CItemListCtrl::AddRow(CListRow row) {
    // The height is taken before the row is moved into the model, and includes any preview lines
    // under the row.
    int height = m_rowHeight + row.previewHeight;
    int index = m_model.AddRow(std::move(row));
    // The row tops grow by one row rather than being counted again.
    if (!m_rowTopsDirty && m_rowTops.size() == static_cast<std::size_t>(index) + 1)
        m_rowTops.push_back(m_rowTops.back() + height);
    else
        m_rowTopsDirty = true;
    // Inside BeginBulkUpdate/EndBulkUpdate, scroll bars and painting are left for EndBulkUpdate.
    if (m_hWnd && m_bulk == 0) {
        UpdateScrollBars();
        InvalidateRow(index);
    }
    return index;
}

void CItemListCtrl::EndBulkUpdate() {
    // Bulk updates nest; only the outermost EndBulkUpdate refreshes. A call with no matching Begin
    // does nothing.
    if (m_bulk > 0 && --m_bulk == 0 && m_hWnd) {
        UpdateScrollBars();
        Invalidate(false);
    }
}

bool CItemListCtrl::DeleteRow(int row) {
    if (!m_model.DeleteRow(row))
        return false;
    m_rowTopsDirty = true;
    UpdateScrollBars();
    Invalidate(false);
    return true;
}

void CItemListCtrl::DeleteAllRows() {
    m_model.DeleteAllRows();
    m_rowTopsDirty = true;
    m_scrollY = 0;
    if (m_hWnd) {
        UpdateScrollBars();
        Invalidate(false);
    }
}

void CItemListCtrl::ReplaceRows(std::vector<CListRow>& rows, const std::vector<int>& from) {
    // The first old row still shown at or below the top of the window holds the view; a list
    // at its top stays at its top, where rows coming in show. The rows are in their final
    // order (sorted by the sort column) before the row that holds the view is looked for.
    const int oldCount = m_model.RowCount();
    // At scroll position 0 there is nothing to hold, so the list simply stays at its top.
    const int oldTop = oldCount > 0 && m_scrollY > 0 ? FirstVisibleRow() : -1;
    // How far the old top row is scrolled into the window. Example: row height 18 and m_scrollY 40
    // give oldTop 2 (top 36) and offset 4.
    const int offset = oldTop >= 0 ? m_scrollY - RowTop(oldTop) : 0;
    m_model.ReplaceRows(rows, from);
    m_rowTopsDirty = true;
    int anchorRow = -1;
    for (int r = std::max(oldTop, 0); oldTop >= 0 && r < oldCount && anchorRow < 0; ++r)
        anchorRow = m_model.ReplacedRowOf(r);
    const bool anchoredAtTop = anchorRow >= 0 && m_model.ReplacedRowOf(oldTop) >= 0;
    if (anchorRow >= 0)
        m_scrollY = RowTop(anchorRow) + (anchoredAtTop ? offset : 0);
    if (m_hWnd) {
        UpdateScrollBars();
        Invalidate(false);
    }
}

std::intptr_t CItemListCtrl::GetRowParam(int row) const {
    // An index that is not a row gives parameter 0.
    return m_model.IsRow(row) ? m_model.Row(row).param : 0;
}

CListCell CItemListCtrl::GetCell(int row, int column) {
    return m_model.Cell(row, column);
}

bool CItemListCtrl::SetCell(int row, int column, const CListCell& cell) {
    if (!m_model.SetCell(row, column, cell))
        return false;
    InvalidateRow(row);
    return true;
}

bool CItemListCtrl::SetRowStyle(int row, int style) {
    if (!m_model.SetStyle(row, style))
        return false;
    InvalidateRow(row);
    return true;
}

bool CItemListCtrl::SetRowBackground(int row, int color) {
    if (!m_model.SetBackground(row, color))
        return false;
    InvalidateRow(row);
    return true;
}

bool CItemListCtrl::SetPreviewHeight(int row, int height) {
    // Virtual rows have no stored row to carry a preview height, so they are refused.
    if (m_model.IsVirtual() || !m_model.IsRow(row))
        return false;
    // A negative height is treated as 0.
    m_model.EditRow(row).previewHeight = std::max(0, height);
    m_rowTopsDirty = true;
    return true;
}

void CItemListCtrl::RebuildRowTops() const {
    if (!m_rowTopsDirty)
        return;
    m_rowTops.resize(static_cast<std::size_t>(m_model.RowCount()) + 1);
    int y = 0;
    // Rows the parent supplies have no preview lines (and are not asked for here).
    const bool virtualRows = m_model.IsVirtual();
    for (int r = 0; r < m_model.RowCount(); ++r) {
        m_rowTops[static_cast<std::size_t>(r)] = y;
        // Example: row height 18 and previews 0, 10, 0 give tops {0, 18, 46} and an end of 64.
        y += m_rowHeight + (virtualRows ? 0 : m_model.Row(r).previewHeight);
    }
    m_rowTops.back() = y;
    m_rowTopsDirty = false;
}

int CItemListCtrl::RowTop(int row) const {
    RebuildRowTops();
    // The row is clamped into 0..count, so RowTop(count) is the content end and out-of-range rows
    // never index past the table.
    return m_rowTops[static_cast<std::size_t>(std::clamp(row, 0, m_model.RowCount()))];
}

int CItemListCtrl::ContentHeight() const {
    return RowTop(m_model.RowCount());
}

RECT CItemListCtrl::GetRowRect(int row) const {
    RECT rc = {0, 0, 0, 0};
    if (!m_model.IsRow(row))
        return rc;
    RECT client = GetClientRect();
    rc.left = -m_scrollX;
    // The row extends at least to the client's right edge, so selection and background fill the
    // window even when the columns are narrower.
    rc.right = std::max<int>(client.right, GetScrollWidth() - m_scrollX);
    rc.top = BodyTop() + RowTop(row) - m_scrollY;
    rc.bottom = BodyTop() + RowTop(row + 1) - m_scrollY;
    return rc;
}

RECT CItemListCtrl::GetPreviewRect(int row) const {
    RECT rc = GetRowRect(row);
    // The preview occupies the part of the row below its first m_rowHeight pixels.
    rc.top += m_rowHeight;
    return rc;
}

int CItemListCtrl::FirstVisibleRow() const {
    RebuildRowTops();
    // The search leaves out the end entry. Example: tops {0, 18, 36, 54} and m_scrollY 20 find 36
    // at index 2, giving row 1; an empty list gives 0.
    auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end() - 1, m_scrollY);
    return std::max(0, static_cast<int>(it - m_rowTops.begin()) - 1);
}

int CItemListCtrl::GetTopRow() const {
    return m_model.RowCount() ? FirstVisibleRow() : -1;
}

int CItemListCtrl::LastFullyVisibleRow() const {
    RECT client = GetClientRect();
    int bottom = m_scrollY + (client.bottom - BodyTop());
    RebuildRowTops();
    // The search runs over the row ends (tops from index 1), so the result is the last row that
    // ends at or above the window bottom. Example: ends 18, 36, 54 with a bottom of 40 give index
    // 3, then row 1.
    auto it = std::upper_bound(m_rowTops.begin() + 1, m_rowTops.end(), bottom);
    int last = static_cast<int>(it - m_rowTops.begin()) - 2;
    // A row taller than the window still counts, so the result is never above the first visible
    // row.
    return std::max(FirstVisibleRow(), last);
}

bool CItemListCtrl::CanTakeFocus(int column) const {
    return IsColumnShown(column) && GetColumnWidth(column) > 0 &&
           !(m_columns[static_cast<std::size_t>(column)].format & kFormatNoFocus);
}

int CItemListCtrl::GetFocusCell() const {
    if (!m_hWnd || !(GetStyle() & ILS_FOCUSCELL))
        return -1;
    // The stored focus cell is used while it can still take focus; otherwise the first focusable
    // column in display order stands in, leaving m_focusCell untouched.
    if (CanTakeFocus(m_focusCell))
        return m_focusCell;
    for (int column : ShownColumnOrder())
        if (CanTakeFocus(column))
            return column;
    return -1;
}

bool CItemListCtrl::SetFocusCell(int column) {
    if (!m_hWnd || !(GetStyle() & ILS_FOCUSCELL) || !CanTakeFocus(column))
        return false;
    m_focusCell = column;
    InvalidateRow(m_model.Focus());
    // The cell is scrolled into view across.
    int x = 0;
    for (int c : ShownColumnOrder()) {
        int w = GetColumnWidth(c);
        if (c == column) {
            RECT client = GetClientRect();
            if (x < m_scrollX)
                SetScrollX(x);
            else if (x + w > m_scrollX + client.right)
                SetScrollX(std::min(x, x + w - static_cast<int>(client.right)));
            break;
        }
        x += w;
    }
    return true;
}

void CItemListCtrl::MoveFocusCell(int step) {
    std::vector<int> order = ShownColumnOrder();
    int current = GetFocusCell();
    auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end())
        return;
    int i = static_cast<int>(at - order.begin());
    // The search moves `step` places at a time and stops at either end without wrapping, so at the
    // last focusable column the focus stays put.
    for (i += step; i >= 0 && i < static_cast<int>(order.size()); i += step) {
        if (CanTakeFocus(order[static_cast<std::size_t>(i)])) {
            SetFocusCell(order[static_cast<std::size_t>(i)]);
            return;
        }
    }
}

int CItemListCtrl::HitTestRow(POINT pt, int* column) const {
    if (pt.y < BodyTop())
        return -1;
    int y = pt.y - BodyTop() + m_scrollY;
    RebuildRowTops();
    // The end entry is part of this search, so a point below the last row gives row == count and
    // is rejected.
    auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
    int row = static_cast<int>(it - m_rowTops.begin()) - 1;
    if (row < 0 || row >= m_model.RowCount())
        return -1;
    if (column) {
        *column = -1;
        int x = -m_scrollX;
        for (int c : ShownColumnOrder()) {
            int w = GetColumnWidth(c);
            // A point past the last column leaves the column at -1 while the row is still
            // returned.
            if (pt.x >= x && pt.x < x + w) {
                *column = c;
                break;
            }
            x += w;
        }
    }
    return row;
}

void CItemListCtrl::Layout() {
    if (!m_hWnd || !m_header.m_hWnd)
        return;
    RECT client = GetClientRect();
    // The header is laid out from -m_scrollX and as wide as the columns, so it scrolls sideways
    // together with the rows.
    RECT area = {-m_scrollX, 0, std::max<int>(client.right, GetScrollWidth()), client.bottom};
    WINDOWPOS pos = {};
    HDLAYOUT layout = {&area, &pos};
    m_header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header's height becomes BodyTop, and UpdateScrollBars below depends on it for the page
    // size.
    m_headerHeight = pos.cy;
    ::SetWindowPos(m_header, nullptr, -m_scrollX, 0, std::max<int>(pos.cx, area.right + m_scrollX),
                   pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollBars();
}

namespace {

// Sets a scroll bar only when it changes: setting one draws it again, and the list sets both
// after every change of its rows.
void SetScrollBar(HWND hwnd, int bar, const SCROLLINFO& want) {
    SCROLLINFO now = {};
    now.cbSize = sizeof now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Scroll bars are left untouched when all four values already match.
    if (::GetScrollInfo(hwnd, bar, &now) && now.nMin == want.nMin && now.nMax == want.nMax &&
        now.nPage == want.nPage && now.nPos == want.nPos)
        return;
    SCROLLINFO set = want;
    ::SetScrollInfo(hwnd, bar, &set, TRUE);
}

} // namespace

void CItemListCtrl::UpdateScrollBars() {
    if (!m_hWnd)
        return;
    RECT client = GetClientRect();
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const int contentHeight = ContentHeight();
    // Example: content height 100 with a 40-pixel page gives range 0..99 and a largest scroll
    // position of 60. The clamp also pulls the view back when rows are deleted.
    si.nMax = std::max(0, contentHeight - 1);
    si.nPage = static_cast<UINT>(std::max(0, static_cast<int>(client.bottom) - BodyTop()));
    m_scrollY = std::clamp(m_scrollY, 0, std::max(0, contentHeight - static_cast<int>(si.nPage)));
    si.nPos = m_scrollY;
    SetScrollBar(m_hWnd, SB_VERT, si);
    const int scrollWidth = GetScrollWidth();
    si.nMax = std::max(0, scrollWidth - 1);
    // Horizontally, the page is the whole client width, because the header scrolls along instead
    // of taking space.
    si.nPage = static_cast<UINT>(client.right);
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, scrollWidth - static_cast<int>(client.right)));
    si.nPos = m_scrollX;
    SetScrollBar(m_hWnd, SB_HORZ, si);
}

void CItemListCtrl::ScrollToY(int y) {
    RECT client = GetClientRect();
    int page = std::max(0, static_cast<int>(client.bottom) - BodyTop());
    // The target is clamped, so callers such as SB_BOTTOM can pass any value.
    y = std::clamp(y, 0, std::max(0, ContentHeight() - page));
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    Invalidate(false);
}

void CItemListCtrl::SetScrollX(int x) {
    RECT client = GetClientRect();
    x = std::clamp(x, 0, std::max(0, GetScrollWidth() - static_cast<int>(client.right)));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    // Layout moves the header window to the new horizontal offset.
    Layout();
    Invalidate(false);
}

void CItemListCtrl::EnsureVisible(int row) {
    if (!m_model.IsRow(row) || !m_hWnd)
        return;
    RECT client = GetClientRect();
    int page = std::max(0, static_cast<int>(client.bottom) - BodyTop());
    int top = RowTop(row), bottom = RowTop(row + 1);
    if (top < m_scrollY)
        ScrollToY(top);
    else if (bottom > m_scrollY + page)
        ScrollToY(std::min(top, bottom - page));
}

void CItemListCtrl::InvalidateRow(int row) {
    if (!m_hWnd || !m_model.IsRow(row))
        return;
    RECT rc = GetRowRect(row);
    // The invalidation starts at the window's left edge instead of -m_scrollX.
    rc.left = 0;
    ::InvalidateRect(m_hWnd, &rc, FALSE);
}

LRESULT CItemListCtrl::OnSize(UINT, WPARAM, LPARAM, bool&) {
    Layout();
    Invalidate(false);
    return 0;
}

LRESULT CItemListCtrl::OnVScroll(UINT, WPARAM wParam, LPARAM, bool&) {
    RECT client = GetClientRect();
    // A page is never less than one row, so paging still moves when the body is shorter than a
    // row.
    int page = std::max(m_rowHeight, static_cast<int>(client.bottom) - BodyTop());
    int y = m_scrollY;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        y -= m_rowHeight;
        break;
    case SB_LINEDOWN:
        y += m_rowHeight;
        break;
    case SB_PAGEUP:
        y -= page;
        break;
    case SB_PAGEDOWN:
        y += page;
        break;
    case SB_TOP:
        y = 0;
        break;
    case SB_BOTTOM:
        // ScrollToY clamps this down to the largest scroll position.
        y = ContentHeight();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        // nTrackPos holds the full 32-bit position, whereas the message's high word is limited to
        // 16 bits.
        y = si.nTrackPos;
        break;
    }
    default:
        break;
    }
    ScrollToY(y);
    return 0;
}

LRESULT CItemListCtrl::OnHScroll(UINT, WPARAM wParam, LPARAM, bool&) {
    RECT client = GetClientRect();
    int x = m_scrollX;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        // One line across is a fixed 16 pixels.
        x -= 16;
        break;
    case SB_LINERIGHT:
        x += 16;
        break;
    case SB_PAGELEFT:
        x -= client.right;
        break;
    case SB_PAGERIGHT:
        x += client.right;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, SB_HORZ, &si);
        x = si.nTrackPos;
        break;
    }
    default:
        break;
    }
    SetScrollX(x);
    return 0;
}

int CItemListCtrl::GetWheelScrollLines() const {
    HKEY key = nullptr;
    int lines = 3;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return lines;
    char value[32] = {};
    // One byte is held back so the value can always be terminated.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    if (::RegQueryValueExA(key, "WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(value),
                           &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        value[sizeof value - 1] = 0;
        lines = static_cast<int>(std::strtol(value, nullptr, 10));
        // A value that is not a number parses as 0 and falls back to 3, while a literal "0" is
        // kept. A negative value means scrolling by pages.
        if (lines == 0 && value[0] != '0')
            lines = 3;
    }
    ::RegCloseKey(key);
    return lines;
}

LRESULT CItemListCtrl::OnMouseWheel(UINT, WPARAM wParam, LPARAM, bool&) {
    // Touchpads and fine wheels send parts of a notch: they add up until a notch is full.
    m_wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = m_wheelDelta / WHEEL_DELTA;
    // Integer division truncates toward zero, so the remainder keeps its sign. Example: three
    // messages of +40 reach 120 and make one notch, leaving 0.
    m_wheelDelta -= notches * WHEEL_DELTA;
    if (notches == 0)
        return 0;
    int lines = GetWheelScrollLines();
    RECT client = GetClientRect();
    int page = std::max(m_rowHeight, static_cast<int>(client.bottom) - BodyTop());
    int step = lines < 0 ? page : lines * m_rowHeight;
    // A positive delta (wheel forward) scrolls up, and a negative delta scrolls down.
    ScrollToY(m_scrollY - notches * step);
    return 0;
}
