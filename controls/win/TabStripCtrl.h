#pragma once
// A strip of owner-drawn tabs: it lays out, draws and hit-tests its tabs, with optional scroll
// buttons, a close button, hot tracking and tool tips, and tells its parent about every step
// with WM_NOTIFY. The three strips of the program (blog editor, view tabs, item-list filter
// tabs) derive from it and differ in how they draw and in their fonts.
#include "controls/TabLayout.h"
#include "controls/win/TabItem.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <commctrl.h>

#include <memory>
#include <vector>

// Notification codes of tab strips.
constexpr int kTabNotifyClick = -2;       // NM_CLICK: non-zero reply keeps the selection
constexpr int kTabNotifyDblClick = -3;    // NM_DBLCLK
constexpr int kTabNotifyRClick = -5;      // NM_RCLICK: zero reply selects the tab
constexpr int kTabNotifyRDblClick = -6;   // NM_RDBLCLK
constexpr int kTabNotifyCustomDraw = -12; // NM_CUSTOMDRAW
constexpr int kTabNotifySelChange = -551;
constexpr int kTabNotifySelChanging = -552; // reply 1 cancels
constexpr int kTabNotifyInserted = -561;
constexpr int kTabNotifyDeleting = -562; // reply 1 keeps the tab
constexpr int kTabNotifyClose = -565;    // close button (selected tab), middle click (tab under it)

// Record of the click, insert, delete and close notifications.
struct NMTABSTRIP {
    NMHDR hdr;
    int item;
    POINT point;
};
// Record of the selection notifications; the point is (-1, -1).
struct NMTABSELCHANGE {
    NMHDR hdr;
    int oldItem;
    int newItem;
    POINT point;
};

// Parts of the strip (hot, pressed and under-the-mouse states).
enum TabPart {
    kPartNone = 0,
    kPartClose = 1,
    kPartScrollRight = 2,
    kPartScrollLeft = 3,
    kPartTabs = 4
};

class CTabStripCtrl : public CWindowImpl {
    DECLARE_WND_CLASS("GpTabStrip")
public:
    CTabStripCtrl();
    ~CTabStripCtrl() override;

    // Index of the new tab, or -1 without a window or a tab. The first tab is always selected.
    int InsertItem(std::unique_ptr<CTabItem> tab, int index, bool select = false);
    bool DeleteItem(int index, bool fixSelection = true, bool notify = true);
    void DeleteAllItems(bool invalidate = true);
    // The previous selection, or -1 when the parent vetoed the change.
    int SetCurSel(int index, bool notify = true);
    int GetCurSel() const { return m_selected; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CTabItem* GetItem(int index) const;
    int FindItem(int start, CTabItem& query, unsigned mask) const;
    // Tab index, or -1 with the part in `flags` (kTabHit*).
    int HitTest(POINT point, unsigned* flags = nullptr) const;
    int AddTab(HWND view, const std::string& text, int image = -1);
    bool RemoveTab(HWND view);
    void SetImageList(HIMAGELIST images) { m_images = images; }
    HIMAGELIST GetImageList() const { return m_images; }
    void UpdateLayout();

    int GetHotItem() const { return m_hot; }
    int GetScrollOffset() const { return m_layout.scrollOffset; }
    const TabLayoutResult& GetLayout() const { return m_layout; }
    unsigned GetStateWord() const { return m_state; }
    HWND GetToolTips() const { return m_tips; }
    HFONT GetNormalFont() const { return m_font; }
    HFONT GetSelectedFont() const { return m_selectedFont ? m_selectedFont : m_font; }
    // Scroll repeat speed 1 (100 ms), 2 (25 ms) or 3 (10 ms).
    void SetRepeatSpeed(int speed);
    UINT RepeatInterval() const;

    BEGIN_MSG_MAP(CTabStripCtrl)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_SIZE, OnSize)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
    MESSAGE_HANDLER(WM_SETFONT, OnSetFont)
    MESSAGE_HANDLER(WM_GETFONT, OnGetFont)
    MESSAGE_HANDLER(WM_SETREDRAW, OnSetRedraw)
    MESSAGE_HANDLER(WM_STYLECHANGED, OnStyleChanged)
    MESSAGE_RANGE_HANDLER(WM_MOUSEFIRST, WM_MOUSELAST, OnRelayMouse)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
    NOTIFY_CODE_HANDLER(TTN_GETDISPINFOA, OnGetToolTipText)
    END_MSG_MAP()

protected:
    // What the three strips do their own way.
    virtual void CreateFonts();
    // The gaps and margins after a settings change.
    virtual void ResetMetrics() { m_metrics = TabMetrics(); }
    virtual TabLayoutResult ComputeLayout(const TabLayoutInput& input) const;
    virtual void DrawBackground(HDC dc, const RECT& client);
    virtual void DrawTab(HDC dc, int index, const RECT& rc, UINT state) = 0;
    virtual void DrawButtons(HDC dc);

    // Shared drawing: image and text of a tab in a rectangle (skipped when too narrow).
    void DrawTabContent(HDC dc, const CTabItem& item, const RECT& rc, HFONT font,
                        COLORREF color) const;
    void Paint(HDC dc, const RECT& paintRect);
    bool IsBottom() const { return (GetStyle() & kTabsAtBottom) != 0; }
    bool IsSelected(int index) const { return index == m_selected; }
    RECT ToRect(const LayoutRect& r) const { return {r.left, r.top, r.right, r.bottom}; }

    TabMetrics m_metrics;
    int m_textTop = 0;
    COLORREF m_selectedFill = 0;
    CBrushHandle m_selectedBrush;
    COLORREF m_greyText = 0;
    HFONT m_font = nullptr;         // owned
    HFONT m_selectedFont = nullptr; // owned, may be none

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnSettingChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetFont(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetFont(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSetRedraw(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnStyleChanged(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRelayMouse(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetToolTipText(int, NMHDR*, bool&);

    void OnMouseMove(POINT pt);
    void OnLButtonDown(POINT pt);
    void OnLButtonUp(POINT pt);
    void OnOtherClick(UINT msg, POINT pt);
    void ScrollStep(bool toRight);
    TabPart PartAt(POINT pt) const;
    void InvalidatePart(TabPart part);

    void ReadColors();
    void SyncTools();
    LRESULT Notify(int code, int item, POINT pt);
    LRESULT NotifySelection(int code, int oldItem, int newItem);
    void DeleteFonts();

    // The state word: bit 0 tracking, 1 can scroll left, 2 can scroll right, 3 redraw, bits
    // 8-13 scroll step, 14-15 repeat speed, 16-19 hot part, 20-23 pressed part, 24-27 part
    // under the mouse.
    unsigned Field(int shift, unsigned mask) const { return (m_state >> shift) & mask; }
    void SetField(int shift, unsigned mask, unsigned value);
    bool Redraw() const { return (m_state & 8) != 0; }

    std::vector<std::unique_ptr<CTabItem>> m_items;
    int m_selected = -1;
    int m_hot = -1;
    HWND m_tips = nullptr;
    HIMAGELIST m_images = nullptr; // not owned
    TabLayoutResult m_layout;
    unsigned m_state = 0xA808;
    int m_toolCount = 0;
    unsigned m_toolStyle = 0; // the style bits the tools were made for
};
