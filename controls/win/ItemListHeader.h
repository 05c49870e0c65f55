#pragma once
// The header above the item list: the platform's header control, subclassed and painted by us.
// Each item has limits (minimum, maximum, not resizable) kept parallel to the header's own
// items; a divider drag clips the cursor to the limits; a fill mode keeps the items as wide
// as the list; the paint is a gradient with the sort mark of the sorted column.
#include "controls/HeaderFit.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <commctrl.h>

#include <string>
#include <vector>

class CItemListHeader : public CWindowImpl {
    DECLARE_WND_SUPERCLASS("GpItemListHeader", WC_HEADERA)
public:
    static constexpr int kFlagNotResizable = 4;
    static constexpr int kTextMargin = 6;
    static constexpr int kSortMarkSize = 8;

    struct ItemExtra {
        int flags = 0;
        int minWidth = 0;
        int maxWidth = 0;
        std::string text;
    };

    HWND Create(HWND parent, UINT id, DWORD headerStyles = 0);

    // Sets the limits of an item; its width is clamped to them and, when it shows text,
    // widened to fit image, text and sort mark.
    bool SetItemExtra(int index, const ItemExtra& extra);
    // A fixed item reads back its current width as both limits.
    bool GetItemExtra(int index, ItemExtra& extra) const;
    void SetSortMark(int column, bool ascending);
    int GetSortColumn() const { return m_sortColumn; }
    void SetFillMode(bool on) { m_fillMode = on; }
    void SetFixedHeight(int height) { m_fixedHeight = height; }
    int GetItemCount() const;
    int GetItemWidth(int index) const;
    // Widths of every item fitted to the parent's width (fill mode).
    void FitToParent(int resized);
    // Counts the changes of the items' number, order, widths and parameters, from whatever
    // source (the list, a drag, a message sent from outside): whoever keeps what it read of
    // the items reads them again when the count moved.
    unsigned GetChangeCount() const { return m_changes; }

    BEGIN_MSG_MAP(CItemListHeader)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_SYSCOLORCHANGE, OnSysColorChange)
    MESSAGE_HANDLER(WM_SETFONT, OnSetFont)
    MESSAGE_HANDLER(WM_GETFONT, OnGetFont)
    MESSAGE_HANDLER(WM_NCHITTEST, OnHitTest)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClick)
    MESSAGE_HANDLER(HDM_INSERTITEMA, OnInsertItem)
    MESSAGE_HANDLER(HDM_INSERTITEMW, OnInsertItem)
    MESSAGE_HANDLER(HDM_DELETEITEM, OnDeleteItem)
    MESSAGE_HANDLER(HDM_SETITEMA, OnSetItem)
    MESSAGE_HANDLER(HDM_SETITEMW, OnSetItem)
    MESSAGE_HANDLER(HDM_LAYOUT, OnLayout)
    MESSAGE_HANDLER(HDM_SETIMAGELIST, OnSetImageList)
    MESSAGE_HANDLER(HDM_SETORDERARRAY, OnItemsChange)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnItemsChange)
    MESSAGE_HANDLER(WM_KEYDOWN, OnItemsChange)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnItemsChange)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, bool&);
    void Paint(HDC dc);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnSysColorChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFont(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetFont(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnHitTest(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnButtonDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnButtonUp(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDoubleClick(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnInsertItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDeleteItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLayout(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetImageList(UINT, WPARAM, LPARAM, bool&);
    // The platform's handling of a message that may change the items (a divider or an item
    // dragged with the mouse, Escape ending a drag, a new order).
    LRESULT OnItemsChange(UINT, WPARAM, LPARAM, bool&);

    // Counts a change on entry and again on leaving, so that what was read in between (by a
    // notification sent from inside the change) is read again afterwards.
    class CChange {
    public:
        explicit CChange(unsigned& changes) : m_changes(changes) { ++m_changes; }
        ~CChange() { ++m_changes; }
        CChange(const CChange&) = delete;
        CChange& operator=(const CChange&) = delete;

    private:
        unsigned& m_changes;
    };

    std::vector<CHeaderItemLimits> Limits() const;
    bool CanResize(int index) const;
    void DrawItem(HDC dc, int index, const RECT& rc);
    static SIZE BitmapSize(HBITMAP bitmap);
    // The bitmap vertically centred at `x`, cut at `right`.
    void DrawBitmap(HDC dc, HBITMAP bitmap, int x, const RECT& itemRect, int right) const;
    void DrawSortMark(HDC dc, int x, int y, bool ascending) const;
    void ReadColors();

    std::vector<ItemExtra> m_extra;
    int m_hotItem = -1;
    bool m_pressed = false;
    bool m_resizing = false;
    int m_resizeItem = -1;
    bool m_fillMode = false;
    int m_fixedHeight = 0;
    int m_sortColumn = -1;
    bool m_ascending = true;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    COLORREF m_light = 0, m_shadow = 0, m_face = 0, m_text = 0;
    HFONT m_font = nullptr;
    unsigned m_changes = 0;
};
