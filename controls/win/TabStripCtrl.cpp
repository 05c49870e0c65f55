/*
 * Implements a tab strip control that keeps its tabs as owned CTabItem objects, measures their
 * texts and hands the measurements to LayoutTabs, then writes each computed rectangle back into
 * its tab. Insertions, deletions and selection changes are reported to the parent through
 * WM_NOTIFY; for the deleting and selection-changing codes, an answer of 1 cancels the change.
 * Several flags are packed into the bits of m_state through SetField. Every layout rebuilds the
 * tool-tip tools, whose ids map back to tabs when a tip asks for its text.
 */
#include "controls/win/TabStripCtrl.h"

#include "controls/LookColors.h"
#include "framework/win/Gdi.h"

#include <algorithm>
#include <cstring>

CTabStripCtrl::CTabStripCtrl() = default;

// DeleteFonts leaves both handles null, so running it again after OnDestroy does nothing more.
CTabStripCtrl::~CTabStripCtrl() {
    DeleteFonts();
}

void CTabStripCtrl::DeleteFonts() {
    // The selected font may be the same handle as m_font; it is deleted separately only when it is
    // a distinct handle, so no handle is deleted twice.
    if (m_selectedFont && m_selectedFont != m_font)
        ::DeleteObject(m_selectedFont);
    if (m_font)
        ::DeleteObject(m_font);
    m_font = m_selectedFont = nullptr;
}

void CTabStripCtrl::SetField(int shift, unsigned mask, unsigned value) {
    // Replaces the `mask`-wide field at `shift` with `value`, dropping any bits of `value` that do
    // not fit: SetField(14, 3, 2) clears bits 14 and 15 and then sets bit 15.
    m_state = (m_state & ~(mask << shift)) | ((value & mask) << shift);
}

void CTabStripCtrl::SetRepeatSpeed(int speed) {
    // Speeds outside 1 to 3 are clamped into that range, so the field never holds 0 after this
    // call.
    SetField(14, 3, static_cast<unsigned>(std::clamp(speed, 1, 3)));
}

UINT CTabStripCtrl::RepeatInterval() const {
    // A field still 0, because SetRepeatSpeed was never called, gets the same 25 as speed 2.
    switch (Field(14, 3)) {
    case 1:
        return 100;
    case 3:
        return 10;
    default:
        return 25;
    }
}

// --- creation, fonts and colours ---------------------------------------------------------------

LRESULT CTabStripCtrl::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    // The tool-tip window is owned by the strip; OnDestroy destroys it and SyncTools rebuilds its
    // tools after every layout.
    m_tips = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    // Fonts come before layout because UpdateLayout measures the texts with them.
    CreateFonts();
    ReadColors();
    UpdateLayout();
    return 0;
}

// Both timers are killed even if they were never set.
LRESULT CTabStripCtrl::OnDestroy(UINT, WPARAM, LPARAM, bool&) {
    ::KillTimer(m_hWnd, 16);
    ::KillTimer(m_hWnd, 32);
    if (m_tips)
        ::DestroyWindow(m_tips);
    m_tips = nullptr;
    m_toolCount = 0;
    m_items.clear();
    DeleteFonts();
    m_selectedBrush.Reset();
    return 0;
}

void CTabStripCtrl::CreateFonts() {
    LOGFONTA icon = {};
    // If the icon title font cannot be read, the default GUI font's description is used instead.
    if (!::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0))
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(icon), &icon);
    LOGFONTA current = {};
    // Nothing is rebuilt when the current font already has the same face and height, so a setting
    // change that leaves the font alone keeps both handles.
    if (m_font && ::GetObjectA(m_font, sizeof(current), &current) &&
        std::strcmp(current.lfFaceName, icon.lfFaceName) == 0 && current.lfHeight == icon.lfHeight)
        return;
    DeleteFonts();
    m_font = ::CreateFontIndirectA(&icon);
    // If the icon font cannot be made, the stock GUI font's description is used both for m_font
    // and as the base of the bold font below.
    if (!m_font) {
        LOGFONTA gui = {};
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
        icon = gui;
        m_font = ::CreateFontIndirectA(&gui);
    }
    // Without this style m_selectedFont stays null.
    if (GetStyle() & kTabBoldSelected) {
        LOGFONTA bold = icon;
        bold.lfWeight = FW_BOLD;
        m_selectedFont = ::CreateFontIndirectA(&bold);
    }
    // The text offset follows the height of the font that was actually made.
    m_textTop = TabTextTopOffset(icon.lfHeight);
}

void CTabStripCtrl::ReadColors() {
    HDC screen = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(nullptr, screen);
    m_selectedBrush.Reset();
    // At 8 bits per pixel or fewer a pattern brush is used in place of the blended solid colour
    // chosen below.
    if (bits <= 8) {
        // A halftone of the face and highlight colours.
        const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        // The pattern bitmap is released when this block ends, after CreatePatternBrush has made
        // the brush from it.
        CBitmapHandle bitmap(::CreateBitmap(8, 8, 1, 1, pattern));
        m_selectedBrush.Reset(::CreatePatternBrush(bitmap));
        m_selectedFill = ::GetSysColor(COLOR_BTNFACE);
        m_greyText = ::GetSysColor(COLOR_GRAYTEXT);
    } else {
        m_selectedFill = TabSelectedFill(::GetSysColor(COLOR_BTNFACE));
        m_selectedBrush.Reset(::CreateSolidBrush(m_selectedFill));
        m_greyText = TabGreyText(::GetSysColor(COLOR_GRAYTEXT));
    }
}

LRESULT CTabStripCtrl::OnSettingChange(UINT, WPARAM, LPARAM, bool&) {
    CreateFonts();
    ReadColors();
    // ResetMetrics would otherwise lose the scroll step, so it is saved first and put back
    // afterwards.
    const int step = m_metrics.scrollStep;
    ResetMetrics();
    m_metrics.scrollStep = step;
    UpdateLayout();
    Invalidate();
    return 0;
}

// A new font is made from the given font's description, so the caller keeps ownership of its own
// handle.
LRESULT CTabStripCtrl::OnSetFont(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    LOGFONTA lf = {};
    HFONT given = reinterpret_cast<HFONT>(wParam);
    // A null or unreadable font is ignored and the current font stays.
    if (!given || !::GetObjectA(given, sizeof(lf), &lf))
        return 0;
    HFONT copy = ::CreateFontIndirectA(&lf);
    if (!copy)
        return 0;
    // When the old font doubles as the selected font, it is not deleted here; m_selectedFont is
    // cleared instead so that it no longer names m_font.
    if (m_font && m_font != m_selectedFont)
        ::DeleteObject(m_font);
    if (m_selectedFont == m_font)
        m_selectedFont = nullptr;
    m_font = copy;
    m_textTop = TabTextTopOffset(lf.lfHeight);
    UpdateLayout();
    // The low word of lParam is the redraw flag of WM_SETFONT.
    if (LOWORD(lParam))
        Invalidate();
    return 0;
}

LRESULT CTabStripCtrl::OnGetFont(UINT, WPARAM, LPARAM, bool&) {
    return reinterpret_cast<LRESULT>(m_font);
}

// --- tabs
// -----------------------------------------------------------------------------------------

CTabItem* CTabStripCtrl::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

int CTabStripCtrl::InsertItem(std::unique_ptr<CTabItem> tab, int index, bool select) {
    if (!m_hWnd || !tab)
        return -1;
    // The index is clamped, so a negative one inserts first and one past the end appends.
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, std::move(tab));
    // Indices at or after the insertion point move up one: with the selection at 2, an insert at 1
    // moves it to 3. An index of -1 stays -1.
    if (m_selected >= index)
        ++m_selected;
    if (m_hot >= index)
        ++m_hot;
    Notify(kTabNotifyInserted, index, POINT{-1, -1});
    // The first tab ever added is always selected, whatever `select` says.
    if (GetItemCount() == 1 || select)
        SetCurSel(index);
    UpdateLayout();
    Invalidate();
    return index;
}

bool CTabStripCtrl::DeleteItem(int index, bool fixSelection, bool notify) {
    if (index < 0 || index >= GetItemCount())
        return false;
    // The parent can keep the tab by answering 1.
    if (notify && Notify(kTabNotifyDeleting, index, POINT{-1, -1}) == 1)
        return false;
    const int count = GetItemCount();
    const int selected = m_selected;
    m_items.erase(m_items.begin() + index);
    if (m_hot == index)
        m_hot = -1;
    else if (m_hot > index)
        --m_hot;
    // `count` is the number of tabs before the erase, so below 2 the strip is now empty.
    if (count < 2) {
        m_selected = -1;
    } else if (fixSelection) {
        if (index < selected) {
            --m_selected;
        } else if (index == selected) {
            // The tab after the deleted one takes the selection, or the one before it when the
            // last tab went: with three tabs, deleting the selected index 2 selects 1, and
            // deleting the selected index 1 also selects 1, which is now the former third tab.
            const int next = index < count - 1 ? index : index - 1;
            // The deleted tab cannot be kept: the change is announced, not offered.
            NotifySelection(kTabNotifySelChanging, selected, next);
            m_selected = next;
            // The scroll offset is reset before laying out, so the newly selected tab is placed
            // from the start of the strip.
            m_layout.scrollOffset = 0;
            UpdateLayout();
            NotifySelection(kTabNotifySelChange, selected, next);
        }
    } else if (index == selected && index == count - 1) {
        m_selected = -1;
    }
    UpdateLayout();
    Invalidate();
    return true;
}

void CTabStripCtrl::DeleteAllItems(bool invalidate) {
    m_selected = -1;
    // This clears the same bit that OnSetRedraw sets from WM_SETREDRAW (bit 3), and it is set
    // again once the loop ends.
    SetField(0, 8, 0); // redraw off
    // Each pass deletes the first tab without fixing the selection; the parent is still asked for
    // every tab.
    while (!m_items.empty())
        if (!DeleteItem(0, false, true))
            break; // the parent keeps this tab: do not ask forever
    SetField(0, 8, 8);
    UpdateLayout();
    if (invalidate)
        Invalidate();
}

int CTabStripCtrl::SetCurSel(int index, bool notify) {
    // An index out of range changes nothing and returns the current selection.
    if (index < 0 || index >= GetItemCount())
        return m_selected;
    // A veto returns -1 and leaves the selection as it was.
    if (notify && NotifySelection(kTabNotifySelChanging, m_selected, index) == 1)
        return -1;
    const int previous = m_selected;
    m_selected = index;
    UpdateLayout();
    // The first layout places the tabs for the new selection; the scroll offset that brings the
    // tab into view is then computed from it, and the second layout applies that offset.
    if (GetStyle() & kTabScrollButtons) {
        m_layout.scrollOffset = ScrollTabIntoView(m_layout, m_metrics, index);
        UpdateLayout();
    }
    Invalidate();
    if (notify)
        NotifySelection(kTabNotifySelChange, previous, index);
    return previous;
}

int CTabStripCtrl::FindItem(int start, CTabItem& query, unsigned mask) const {
    // The search starts after `start`, so -1 searches from the first tab. A match overwrites
    // `query` with the found tab.
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)]->MatchFields(query, mask))
            return i;
    return -1;
}

int CTabStripCtrl::HitTest(POINT point, unsigned* flags) const {
    return HitTestTabs(m_layout, point.x, point.y, flags);
}

int CTabStripCtrl::AddTab(HWND view, const std::string& text, int image) {
    if (!view)
        return -1;
    std::unique_ptr<CTabItem> tab = CTabItem::New();
    // Only tabs for a view window are added, always at the end and without selecting them.
    if (!tab)
        return -1;
    tab->text = text;
    tab->image = image;
    tab->view = view;
    return InsertItem(std::move(tab), GetItemCount(), false);
}

bool CTabStripCtrl::RemoveTab(HWND view) {
    CTabItem query;
    query.view = view;
    // A view shown by several tabs loses only the first of them.
    int index = FindItem(-1, query, kTabMatchData);
    return index >= 0 && DeleteItem(index, true, true);
}

// --- layout -----------------------------------------------------------------------------------

TabLayoutResult CTabStripCtrl::ComputeLayout(const TabLayoutInput& input) const {
    return LayoutTabs(input, m_metrics);
}

void CTabStripCtrl::UpdateLayout() {
    // Skipped while redraw is off; turning it back on lays the strip out again.
    if (!m_hWnd || !Redraw())
        return;
    TabLayoutInput input;
    RECT client = GetClientRect();
    input.client = {client.left, client.top, client.right, client.bottom};
    input.style = static_cast<unsigned>(GetStyle());
    input.selected = m_selected;
    input.scrollOffset = m_layout.scrollOffset;
    // Without an image list, a 16-pixel width is passed.
    int iw = 16, ih = 16;
    if (m_images)
        ImageList_GetIconSize(m_images, &iw, &ih);
    input.imageWidth = iw;
    {
        CClientDC dc(m_hWnd);
        for (const auto& item : m_items) {
            // Each text is measured in both the normal and the selected font, because the selected
            // tab may be drawn in a bolder, wider font.
            TabMeasure measure;
            measure.hasImage = item->image >= 0 && m_images;
            measure.hasText = !item->text.empty();
            SIZE size = {};
            {
                CSelectObject font(dc, m_font);
                ::GetTextExtentPoint32A(dc, item->text.c_str(), static_cast<int>(item->text.size()),
                                        &size);
                measure.textWidth = size.cx;
            }
            {
                CSelectObject font(dc, GetSelectedFont());
                ::GetTextExtentPoint32A(dc, item->text.c_str(), static_cast<int>(item->text.size()),
                                        &size);
                measure.selectedTextWidth = size.cx;
            }
            input.tabs.push_back(measure);
        }
    }
    m_layout = ComputeLayout(input);
    // The layout's rectangles are copied back into the tabs, as far as both lists go.
    for (size_t i = 0; i < m_items.size() && i < m_layout.tabs.size(); ++i)
        m_items[i]->rect = ToRect(m_layout.tabs[i]);
    // Bits 1 and 2 of the state record whether the strip can scroll left and right.
    SetField(1, 1, m_layout.canScrollLeft ? 1 : 0);
    SetField(2, 1, m_layout.canScrollRight ? 1 : 0);
    // The tools are rebuilt last, because their rectangles come from the new layout.
    SyncTools();
}

LRESULT CTabStripCtrl::OnSize(UINT, WPARAM, LPARAM, bool&) {
    UpdateLayout();
    Invalidate();
    return 0;
}

LRESULT CTabStripCtrl::OnSetRedraw(UINT, WPARAM wParam, LPARAM, bool&) {
    SetField(3, 1, wParam ? 1 : 0);
    if (wParam) {
        UpdateLayout();
        Invalidate();
    }
    return 0;
}

LRESULT CTabStripCtrl::OnStyleChanged(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // Removing the scroll-button style drops any scrolling, so no tab stays shifted out of
        // view.
        if (!(change->styleNew & kTabScrollButtons))
            m_layout.scrollOffset = 0;
        // Only a change of the bold-selected style rebuilds the fonts, and DeleteFonts runs first
        // so that CreateFonts does not return early.
        if ((change->styleNew ^ change->styleOld) & kTabBoldSelected) {
            DeleteFonts();
            CreateFonts();
        }
    }
    UpdateLayout();
    Invalidate();
    return 0;
}

// --- notifications and tool tips ------------------------------------------------------------

LRESULT CTabStripCtrl::Notify(int code, int item, POINT pt) {
    NMTABSTRIP record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    record.hdr.code = static_cast<UINT>(code);
    record.item = item;
    record.point = pt;
    // The parent is sent the message and its answer is returned; DeleteItem and SetCurSel treat an
    // answer of 1 as a veto.
    return ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, record.hdr.idFrom,
                          reinterpret_cast<LPARAM>(&record));
}

LRESULT CTabStripCtrl::NotifySelection(int code, int oldItem, int newItem) {
    NMTABSELCHANGE record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    record.hdr.code = static_cast<UINT>(code);
    record.oldItem = oldItem;
    record.newItem = newItem;
    record.point = {-1, -1};
    return ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, record.hdr.idFrom,
                          reinterpret_cast<LPARAM>(&record));
}

namespace {
constexpr UINT_PTR kToolScrollRight = static_cast<UINT_PTR>(-15);
constexpr UINT_PTR kToolScrollLeft = static_cast<UINT_PTR>(-14);
constexpr UINT_PTR kToolClose = static_cast<UINT_PTR>(-16);
} // namespace

void CTabStripCtrl::SyncTools() {
    if (!m_tips)
        return;
    // Rebuilt whole: a handful of tools, and their rectangles move with every layout.
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    info.hwnd = m_hWnd;
    // The previous tab tools have ids 1 to m_toolCount; these are removed first, followed by the
    // three button tools.
    for (int i = 0; i < m_toolCount; ++i) {
        info.uId = static_cast<UINT_PTR>(i + 1);
        ::SendMessageA(m_tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    for (UINT_PTR id : {kToolScrollRight, kToolScrollLeft, kToolClose}) {
        info.uId = id;
        ::SendMessageA(m_tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    m_toolCount = 0;
    const unsigned style = static_cast<unsigned>(GetStyle());
    // Without the tool-tip style no tools are left at all.
    if (!(style & kTabToolTips))
        return;
    auto add = [&](UINT_PTR id, RECT rc) {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = m_hWnd;
        tool.uId = id;
        tool.rect = rc;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(m_tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    };
    // Each tab's rectangle is shifted by the scroll offset and cut to the items area, so a tab
    // scrolled partly out of view shows its tip only over its visible part.
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rc = m_items[static_cast<size_t>(i)]->rect;
        ::OffsetRect(&rc, m_layout.scrollOffset, 0);
        RECT area = ToRect(m_layout.itemsArea), visible = {};
        ::IntersectRect(&visible, &rc, &area);
        // Tab tools are numbered from 1; OnGetToolTipText subtracts 1 to find the tab again.
        add(static_cast<UINT_PTR>(i + 1), visible);
    }
    m_toolCount = GetItemCount();
    // Both scroll tools are added only when the right scroll button has a rectangle.
    if (!m_layout.scrollRightButton.IsEmpty()) {
        add(kToolScrollRight, ToRect(m_layout.scrollRightButton));
        add(kToolScrollLeft, ToRect(m_layout.scrollLeftButton));
    }
    if (!m_layout.closeButton.IsEmpty())
        add(kToolClose, ToRect(m_layout.closeButton));
}

LRESULT CTabStripCtrl::OnGetToolTipText(int, NMHDR* header, bool& handled) {
    // Tool-tip requests from other windows are passed on as not handled.
    if (header->hwndFrom != m_tips) {
        handled = false;
        return 0;
    }
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    // Empty text is set up first, so an unknown id shows an empty tip.
    info->hinst = nullptr;
    info->szText[0] = 0;
    info->lpszText = info->szText;
    const UINT_PTR id = header->idFrom;
    const char* text = nullptr;
    if (id == kToolScrollRight)
        text = "Scroll Right";
    else if (id == kToolScrollLeft)
        text = "Scroll Left";
    else if (id == kToolClose)
        text = "Close";
    else if (const CTabItem* item = GetItem(static_cast<int>(id) - 1))
        text = item->toolTip.empty() ? item->text.c_str() : item->toolTip.c_str();
    // The text points into the tab's own string, which stays valid only while that tab is not
    // changed or deleted.
    if (text)
        info->lpszText = const_cast<char*>(text);
    return 0;
}
