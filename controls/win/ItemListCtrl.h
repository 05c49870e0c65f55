#pragma once
// The owner-drawn report control under the item list: rows of cells under our header, its own
// selection model, keys, mouse and wheel, sorting, double-buffered painting of the visible rows
// only, optional preview lines under rows, and custom notifications to the parent (a non-zero
// answer cancels the default action). The rows and their selection live in CListModel.
#include "controls/ListModel.h"
#include "controls/win/ItemListHeader.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <commctrl.h>

#include <string>
#include <vector>

// Custom notification codes.
enum ItemListNotify : int {
    ILN_DRAWPREVIEW = -2048,
    ILN_LBUTTONDOWN = -2049,
    ILN_LDBLCLICK = -2050,
    ILN_SELCHANGING = -2051,
    ILN_STATECHANGED = -2052,
    ILN_HEADERCLICK = -2053,
    ILN_COLUMNCHANGED = -2054,
    ILN_DELETEROW = -2055,
    ILN_GETDISPINFO = -2056,
    ILN_KEYDOWN = -2059,
    ILN_DIVIDERDBLCLICK = -2060,
    ILN_RBUTTONDOWN = -2061,
};

// Window styles of the list (its own low word of the window style).
constexpr DWORD ILS_HGRIDLINES = 0x0001;   // a line under every row
constexpr DWORD ILS_VGRIDLINES = 0x0002;   // a line at the right of every cell
constexpr DWORD ILS_FOCUSCELL = 0x0004;    // the focus is on one cell of the focus row
constexpr DWORD ILS_FULLROWFOCUS = 0x0008; // with focus cells, the row is framed as well
constexpr DWORD ILS_VIRTUAL = 0x0010;      // rows are a count; the parent supplies the cells
constexpr DWORD ILS_NOSORT = 0x0020;       // header clicks never sort

// One record for every custom notification.
struct NMITEMLIST {
    NMHDR hdr;
    int row;
    int column;
    UINT keyFlags; // MK_ flags of a click, the key of a key press
    int newState;  // kStateSelected
    LPARAM param;  // the row's parameter
    HDC dc;        // preview drawing
    RECT rc;       // preview rectangle
};

// ILN_GETDISPINFO: the parent fills in one cell of one of its rows. `item.row` is the
// parent's own row number (the order it counts its rows in, whatever the shown order),
// `item.column` the cell. The parent points `text` at the cell's text, which must last until
// it returns (null: no text); the values start at -1 (not set), the indent at 0. The answer
// is kept in the row cache, so a row is asked for again only when its cache entry is gone.
struct NMITEMLISTDISPINFO {
    NMITEMLIST item; // the parent sets item.param, the row's parameter
    const char* text;
    int image;
    int check;
    int stateImage;
    int color;      // index into the extra colours
    int background; // index into the extra colours
    int indent;     // in widths of a cell image
    int style;      // kStyleBold
};

class CItemListCtrl : public CWindowImpl {
    DECLARE_WND_CLASS("GpItemListCtrl")
public:
    static constexpr int kStateSelected = 2;
    static constexpr int kHeaderId = 1;
    // Column format: low two bits the text alignment (0 left, 1 right, 2 centred); the header
    // item's flags in the third byte (1 fitted to its content, 4 not resizable, 8 sortable).
    static constexpr unsigned kFormatHeaderImage = 0x0800;
    static constexpr unsigned kFormatHeaderText = 0x4000;
    static constexpr unsigned kColumnFitted = 1, kColumnFixed = 4, kColumnSortable = 8;
    // A column whose cells never take the focus cell (image toggles).
    static constexpr unsigned kFormatNoFocus = 0x1000000;

    struct Column {
        unsigned format = 0;
        int width = 200;
        int image = -1;
        std::string title;
        bool shown = true;
    };

    CItemListCtrl();
    ~CItemListCtrl() override;

    HWND Create(HWND parent, const RECT& rc, UINT id, DWORD style = 0);

    // Columns.
    int InsertColumn(int index, const std::string& title, unsigned format, int width,
                     int image = -1);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Hides a column by taking its item out of the header (its cells stay).
    bool HideColumn(int column);
    // Puts a hidden column's item back into the header at its place.
    bool ShowColumn(int column);
    bool IsColumnShown(int column) const;
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    CItemListHeader& GetHeader() { return m_header; }

    // Rows. The parameter goes to the parent with ILN_DELETEROW when its row goes.
    int AddRow(CListRow row);
    // Between the two, added rows neither repaint nor touch the scroll bars (a fill).
    void BeginBulkUpdate() { ++m_bulk; }
    void EndBulkUpdate();
    bool DeleteRow(int row);
    void DeleteAllRows();
    // The rows become `rows`, `from[i]` naming the old row that row i stands for (-1: a new
    // row), sorted by the sort column when there is one; selection and focus follow their
    // rows, and `rows` comes back holding the old ones to be cleared and reused
    // (CListModel::ReplaceRows). A list scrolled down keeps the row at the top of the window
    // where it is on screen (or the next one still there), so what the user is looking at does
    // not move; a list at its top stays there.
    void ReplaceRows(std::vector<CListRow>& rows, const std::vector<int>& from);
    int GetRowCount() const { return m_model.RowCount(); }
    std::intptr_t GetRowParam(int row) const;
    CListCell GetCell(int row, int column);
    bool SetCell(int row, int column, const CListCell& cell);
    bool SetRowStyle(int row, int style);
    bool SetRowBackground(int row, int color);
    bool SetPreviewHeight(int row, int height);
    CListModel& Model() { return m_model; }
    // Virtual mode (ILS_VIRTUAL): the list shows `count` rows of the parent, asking for their
    // cells with ILN_GETDISPINFO. Selection, sort and row cache start afresh.
    bool SetVirtualRowCount(int count);
    // The parent's data of a row changed: its cached cells are dropped and it is drawn again
    // (-1: every row).
    void InvalidateRowCache(int row);
    int FindRowByParam(std::intptr_t param) const { return m_model.FindRowByParam(param); }

    // Selection.
    std::vector<int> GetSelectedRows() const { return m_model.Selected(); }
    int GetFocusRow() const { return m_model.Focus(); }
    // The focus cell's column in focus-cell mode (-1 when there is none to take it).
    int GetFocusCell() const;
    bool SetFocusCell(int column);
    // The one selected and focused row (none for -1), scrolled into view.
    void SelectOnly(int row);
    bool SetRowSelected(int row, bool on);
    void EnsureVisible(int row);
    int HitTestRow(POINT pt, int* column = nullptr) const;
    RECT GetRowRect(int row) const;
    RECT GetPreviewRect(int row) const;
    int GetTopRow() const;

    // Sorting (a header click cycles it).
    void SortBy(int column, bool ascending);
    int GetSortColumn() const { return m_model.SortColumn(); }
    bool GetSortAscending() const { return m_model.SortAscending(); }

    // Look.
    void SetEmptyText(const std::string& text);
    const std::string& GetEmptyText() const { return m_emptyText; }
    int AddExtraColor(COLORREF color);
    void SetImageList(HIMAGELIST images);
    // The second list: images drawn before a cell's own image.
    void SetStateImageList(HIMAGELIST images);
    // The list does not own the fonts.
    void SetFonts(HFONT normal, HFONT bold);
    void SetNotifyMask(unsigned mask) { m_notifyMask = mask; }
    int GetScrollX() const { return m_scrollX; }
    void SetScrollX(int x);
    int GetRowHeight() const { return m_rowHeight; }
    int GetScrollWidth() const;
    // Lines scrolled per wheel notch: the user's setting, 3 when it is missing, -1 for pages.
    virtual int GetWheelScrollLines() const;

    BEGIN_MSG_MAP(CItemListCtrl)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_VSCROLL, OnVScroll)
    MESSAGE_HANDLER(WM_HSCROLL, OnHScroll)
    MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
    MESSAGE_HANDLER(WM_SETFOCUS, OnFocusChange)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnFocusChange)
    NOTIFY_CODE_HANDLER(HDN_ITEMCLICKA, OnHeaderClick)
    NOTIFY_CODE_HANDLER(HDN_ITEMCLICKW, OnHeaderClick)
    NOTIFY_CODE_HANDLER(HDN_DIVIDERDBLCLICKA, OnDividerDblClick)
    NOTIFY_CODE_HANDLER(HDN_DIVIDERDBLCLICKW, OnDividerDblClick)
    NOTIFY_CODE_HANDLER(HDN_ITEMCHANGEDA, OnHeaderChanged)
    NOTIFY_CODE_HANDLER(HDN_ITEMCHANGEDW, OnHeaderChanged)
    NOTIFY_CODE_HANDLER(HDN_ENDDRAG, OnHeaderChanged)
    END_MSG_MAP()

protected:
    // Sends a custom notification (when its bit is on); the parent's answer.
    virtual LRESULT NotifyParent(int code, NMITEMLIST& info);
    LRESULT Notify(int code, int row, int column = -1, UINT keyFlags = 0, int newState = 0);
    // What every row of one paint is drawn with, found once for the paint: the columns in
    // their order with their widths, the focus, the style and the image sizes.
    struct RowPaint {
        struct Column {
            int column;
            int width;
            unsigned format;
        };
        std::vector<Column> columns;
        bool focused = false;
        DWORD style = 0;
        int focusRow = -1;
        int focusCell = -1;
        int imageWidth = 0, imageHeight = 0;
        int stateWidth = 0, stateHeight = 0;
        HPEN gridPen = nullptr;
    };
    // Paints the rows meeting `update` into a memory bitmap, then copies it in one go.
    virtual void PaintBuffered(HDC dc, RECT update);
    // Draws the parts of one row into a memory DC.
    virtual void DrawRow(HDC dc, int row, const RECT& rc, const RowPaint& paint);
    virtual void DrawCellText(HDC dc, const CListCell& cell, const RECT& rc, unsigned format,
                              bool bold);
    // The owner's cells of its row `ownerRow`, one ILN_GETDISPINFO per column.
    CListOwnedRow AskRow(int ownerRow);

private:
    // The header item of column `index`, inserted after the shown columns before it.
    void AddHeaderItem(int index);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnVScroll(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHScroll(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseWheel(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLButtonDblClk(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, bool&) { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    LRESULT OnFocusChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHeaderClick(int, NMHDR*, bool&);
    LRESULT OnDividerDblClick(int, NMHDR*, bool&);
    LRESULT OnHeaderChanged(int, NMHDR*, bool&);

    // Selection changes go to the parent row by row; a row the parent keeps is put back.
    void ApplySelection(const std::vector<int>& before, const std::vector<int>& changed);
    void Layout();
    void UpdateScrollBars();
    void RebuildRowTops() const;
    int RowTop(int row) const;
    int BodyTop() const { return m_headerHeight; }
    int ContentHeight() const;
    void ScrollToY(int y);
    int FirstVisibleRow() const;
    int LastFullyVisibleRow() const;
    std::vector<int> ShownColumnOrder() const;
    // What the header's items say of the columns, read again only after the header changed:
    // the painting asks for the order and the widths on every row, and each question to the
    // header control is a message.
    struct HeaderColumns {
        bool read = false;
        unsigned changeCount = 0;
        std::vector<int> order; // the shown columns, left to right
        std::vector<int> width; // by column: its header item's width, -1 when it has none
    };
    const HeaderColumns& ReadHeaderColumns() const;
    int ColumnOfHeaderItem(int item) const;
    int HeaderItemOfColumn(int column) const;
    void AutoSizeColumn(int column);
    bool CanTakeFocus(int column) const;
    // The shown, focusable column `step` places from the focus cell (Left/Right).
    void MoveFocusCell(int step);
    void DrawGridLines(HDC dc, const RECT& rc, const RowPaint& paint);
    void UpdateRowHeight();
    void InvalidateRow(int row);

    CListModel m_model;
    CItemListHeader m_header;
    std::vector<Column> m_columns;
    std::vector<COLORREF> m_extraColors;
    std::string m_emptyText = "There are no items to show in this view.";
    HIMAGELIST m_images = nullptr;
    int m_imageWidth = 0;
    HIMAGELIST m_stateImages = nullptr;
    int m_stateWidth = 0;
    int m_focusCell = -1;
    CFontHandle m_ownNormal;
    CFontHandle m_ownBold;
    HFONT m_normal = nullptr;
    HFONT m_bold = nullptr;
    int m_rowHeight = 18;
    int m_headerHeight = 0;
    int m_scrollY = 0;
    int m_wheelDelta = 0; // the part of a wheel notch not scrolled yet
    int m_scrollX = 0;
    unsigned m_notifyMask = 0xffffffffu;
    int m_bulk = 0;
    mutable std::vector<int> m_rowTops; // top of each row in the content, then the end
    mutable bool m_rowTopsDirty = true;
    mutable HeaderColumns m_headerColumns;
    COLORREF m_window, m_selectedBack, m_selectedText, m_inactiveBack, m_text, m_focusFrame, m_grid;
};
