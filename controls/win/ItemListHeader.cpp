/*
 * Subclasses the platform's header control so that its items obey per-item width limits, fill the
 * parent's width on demand and are drawn by this class. m_extra is kept one-to-one with the
 * header's items by the insert and delete handlers, and every width write (SetItemExtra,
 * FitToParent, a divider drag, an outside HDM_SETITEM) ends in the item's limits. Handlers that
 * may change the items hold a CChange for their whole run, so m_changes moves before and after.
 * Paint walks the items in display order, and DrawItem lays out bitmap, image, text and sort mark
 * from cached colours, font and image size.
 */
#include "controls/win/ItemListHeader.h"

#include <cstddef>

#include "controls/win/LookDrawing.h"
#include "framework/win/Gdi.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

// Colours and the stock font are read before the window exists, because painting and text
// measuring use these members rather than asking the control.
HWND CItemListHeader::Create(HWND parent, UINT id, DWORD headerStyles) {
    ReadColors();
    m_font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = {0, 0, 0, 0};
    return CWindowImpl::Create(
        parent, rc, nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | headerStyles, 0, id);
}

void CItemListHeader::ReadColors() {
    m_light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_shadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_face = ::GetSysColor(COLOR_BTNFACE);
    m_text = ::GetSysColor(COLOR_BTNTEXT);
}

// Asks the control rather than m_extra, so the count is right even if the two ever differ.
int CItemListHeader::GetItemCount() const {
    return static_cast<int>(::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
}

int CItemListHeader::GetItemWidth(int index) const {
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    // A failed query, such as an index past the end, gives width 0.
    if (!::SendMessageA(m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.cxy;
}

// One entry per m_extra index, with the current width taken from the control, for the fitting and
// divider-range helpers.
std::vector<CHeaderItemLimits> CItemListHeader::Limits() const {
    std::vector<CHeaderItemLimits> limits;
    for (std::size_t i = 0; i < m_extra.size(); ++i) {
        CHeaderItemLimits l;
        l.width = GetItemWidth(static_cast<int>(i));
        l.minWidth = m_extra[i].minWidth;
        l.maxWidth = m_extra[i].maxWidth;
        l.fixed = (m_extra[i].flags & kFlagNotResizable) != 0;
        limits.push_back(l);
    }
    return limits;
}

// Also false for a negative index, which is what a hit test off every item gives, so a stray
// divider hit is treated as fixed.
bool CItemListHeader::CanResize(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_extra.size() &&
           !(m_extra[static_cast<std::size_t>(index)].flags & kFlagNotResizable);
}

bool CItemListHeader::SetItemExtra(int index, const ItemExtra& extra) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_extra.size())
        return false;
    CChange change(m_changes);
    m_extra[static_cast<std::size_t>(index)] = extra;
    HDITEMA item = {};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_BITMAP;
    ::SendMessageA(m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    int width = item.cxy;
    if (item.fmt & HDF_STRING) {
        CClientDC dc(m_hWnd);
        CSelectObject font(dc, m_font);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, extra.text.c_str(), static_cast<int>(extra.text.size()), &size);
        // Margin on both sides, the text, then room for the sort mark and one more margin; with
        // text 50 wide: 12 + 50 + 8 + 6 = 76, plus 16 + 6 = 22 for a 16-pixel image.
        int need = 2 * kTextMargin + size.cx + kSortMarkSize + kTextMargin;
        if (item.fmt & HDF_IMAGE)
            need += m_imageWidth + kTextMargin;
        if ((item.fmt & HDF_BITMAP) && item.hbm)
            need += BitmapSize(item.hbm).cx + kTextMargin;
        width = std::max(width, need);
    }
    CHeaderItemLimits limits;
    limits.minWidth = extra.minWidth;
    limits.maxWidth = extra.maxWidth;
    // The clamp comes last, so a maximum smaller than the text's need still wins.
    width = ClampHeaderWidth(limits, width);
    item.mask = HDI_WIDTH;
    item.cxy = width;
    // Sent straight to the platform's handling, past OnSetItem, because the width is already
    // clamped here.
    DefWindowProc(HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return true;
}

bool CItemListHeader::GetItemExtra(int index, ItemExtra& extra) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_extra.size())
        return false;
    extra = m_extra[static_cast<std::size_t>(index)];
    if (extra.flags & kFlagNotResizable)
        extra.minWidth = extra.maxWidth = GetItemWidth(index);
    return true;
}

void CItemListHeader::SetSortMark(int column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
    // Repaints without erasing, since the paint fills the whole background itself.
    Invalidate(false);
}

void CItemListHeader::FitToParent(int resized) {
    CChange change(m_changes);
    RECT parent = GetParent().GetClientRect();
    // A resized index of -1 (from layout) marks no item as the one just dragged.
    std::vector<int> widths = FitHeaderWidths(Limits(), resized, parent.right - parent.left);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = widths[i];
        // Goes past OnSetItem, so these widths are not clamped a second time there.
        DefWindowProc(HDM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

LRESULT CItemListHeader::OnSysColorChange(UINT, WPARAM, LPARAM, bool& handled) {
    ReadColors();
    // Clearing handled lets the message go on past this handler after the colours are read again.
    handled = false;
    return 0;
}

LRESULT CItemListHeader::OnSetFont(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // Kept for measuring and painting before the control gets the same font.
    m_font = reinterpret_cast<HFONT>(wParam);
    DefWindowProc(WM_SETFONT, wParam, lParam);
    return 0;
}

LRESULT CItemListHeader::OnGetFont(UINT, WPARAM, LPARAM, bool&) {
    return reinterpret_cast<LRESULT>(m_font);
}

LRESULT CItemListHeader::OnHitTest(UINT, WPARAM, LPARAM lParam, bool& handled) {
    HDHITTESTINFO hit = {};
    // WM_NCHITTEST carries screen coordinates, while HDM_HITTEST needs client ones, hence the
    // conversion.
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &hit.pt);
    // Remembers the item under the cursor; DrawItem inverts it while m_pressed is set.
    m_hotItem = static_cast<int>(DefWindowProc(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    handled = false;
    return 0;
}

LRESULT CItemListHeader::OnButtonDown(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    HDHITTESTINFO hit = {};
    // Button messages already carry client coordinates, so no conversion is made here.
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int index = static_cast<int>(DefWindowProc(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    bool onDivider = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
    if (onDivider && !CanResize(index))
        return 0; // a fixed item ignores divider drags
    if (onDivider) {
        RECT itemRect = {};
        DefWindowProc(HDM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&itemRect));
        RECT parent = GetParent().GetClientRect();
        // The allowed width range of the dragged item, measured from its left edge; with the item
        // at 100 and a range of 40 to 200, the cursor may move between client x 140 and 300.
        CWidthRange range = DividerRange(Limits(), index, m_fillMode, parent.right);
        POINT left = {itemRect.left + range.min, 0};
        POINT right = {itemRect.left + range.max, 0};
        ::ClientToScreen(m_hWnd, &left);
        ::ClientToScreen(m_hWnd, &right);
        RECT screen = GetWindowRect();
        // The clip spans the window's full height; right is exclusive in ClipCursor, so 1 is added
        // to keep the maximum reachable.
        RECT clip = {left.x, screen.top, right.x + 1, screen.bottom};
        ::ClipCursor(&clip);
        m_resizing = true;
        // Kept so that OnButtonUp knows which item to hold while fitting the rest.
        m_resizeItem = index;
    } else if (index >= 0) {
        m_pressed = true;
        Invalidate(false);
    }
    // The platform still receives the press, so its own drag and click tracking runs after the
    // clip is set.
    return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CItemListHeader::OnButtonUp(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    bool wasResizing = m_resizing;
    if (m_resizing) {
        ::ClipCursor(nullptr);
        m_resizing = false;
    }
    if (m_pressed) {
        m_pressed = false;
        Invalidate(false);
    }
    LRESULT result = DefWindowProc(WM_LBUTTONUP, wParam, lParam);
    if (wasResizing && m_fillMode)
        FitToParent(m_resizeItem);
    return result;
}

LRESULT CItemListHeader::OnDoubleClick(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    HDHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int index = static_cast<int>(DefWindowProc(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A double click on a fixed item's divider is swallowed, so the platform's divider handling
    // never runs for it.
    if ((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) && !CanResize(index))
        return 0;
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CItemListHeader::OnInsertItem(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    LRESULT index = DefWindowProc(msg, wParam, lParam);
    if (index >= 0) {
        // The control returns the new item's index, or -1 on failure; the clamp keeps the
        // insertion position inside m_extra even if the two lists have drifted apart.
        std::size_t at = std::min(static_cast<std::size_t>(index), m_extra.size());
        m_extra.insert(m_extra.begin() + static_cast<std::ptrdiff_t>(at), ItemExtra());
    }
    return index;
}

LRESULT CItemListHeader::OnDeleteItem(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    LRESULT done = DefWindowProc(msg, wParam, lParam);
    // Erases only when the control really deleted the item, so m_extra stays parallel to its
    // items.
    if (done && wParam < m_extra.size())
        m_extra.erase(m_extra.begin() + static_cast<std::ptrdiff_t>(wParam));
    return done;
}

LRESULT CItemListHeader::OnSetItem(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    // The mask and the width stand at the same place in the wide record as in this one.
    static_assert(offsetof(HDITEMA, cxy) == offsetof(HDITEMW, cxy), "same layout");
    // The record may be the narrow or the wide kind; only the mask and cxy are read or written.
    auto* item = reinterpret_cast<HDITEMA*>(lParam);
    if (item && (item->mask & HDI_WIDTH) && wParam < m_extra.size()) {
        // Whoever sets a width (a drag, the list, a test) stays within the item's limits.
        const ItemExtra& extra = m_extra[wParam];
        if (extra.flags & kFlagNotResizable) {
            // A fixed item gets its current width back, so the request leaves its width as it is
            // while other fields still apply.
            item->cxy = GetItemWidth(static_cast<int>(wParam));
        } else {
            CHeaderItemLimits limits;
            limits.minWidth = extra.minWidth;
            limits.maxWidth = extra.maxWidth;
            item->cxy = ClampHeaderWidth(limits, item->cxy);
        }
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CItemListHeader::OnLayout(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    // The flat look draws no border of its own, so the header reaches over the list's border
    // on both sides; the caller's rectangle is left as it gave it.
    const int border =
        (GetStyle() & HDS_FLAT) && layout && layout->prc ? 2 * ::GetSystemMetrics(SM_CXBORDER) : 0;
    if (border)
        layout->prc->right += border;
    LRESULT result = DefWindowProc(msg, wParam, lParam);
    if (border)
        layout->prc->right -= border;
    // A fixed height replaces the height the platform computed for the header's window position.
    if (layout && layout->pwpos && m_fixedHeight > 0)
        layout->pwpos->cy = m_fixedHeight;
    // Skipped during a drag, since OnButtonUp fits once the drag ends.
    if (m_fillMode && !m_resizing)
        FitToParent(-1);
    return result;
}

LRESULT CItemListHeader::OnSetImageList(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    auto images = reinterpret_cast<HIMAGELIST>(lParam);
    // Zero size when the list is removed; SetItemExtra and DrawItem use these cached sizes.
    m_imageWidth = m_imageHeight = 0;
    if (images)
        ::ImageList_GetIconSize(images, &m_imageWidth, &m_imageHeight);
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CItemListHeader::OnItemsChange(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    CChange change(m_changes);
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CItemListHeader::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC paint(m_hWnd);
    Paint(paint);
    return 0;
}

LRESULT CItemListHeader::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    // WM_PRINTCLIENT hands over its device context in wParam, so both paths share Paint.
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CItemListHeader::Paint(HDC paint) {
    RECT client = GetClientRect();
    RECT clip = {};
    ::GetClipBox(paint, &clip);
    // The background runs from the button face colour down to white over the whole client area,
    // since erasing is suppressed.
    FillVerticalGradient(paint, m_face, RGB(255, 255, 255), client);
    CSelectObject font(paint, m_font);
    ::SetBkMode(paint, TRANSPARENT);
    int count = GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        DefWindowProc(HDM_GETORDERARRAY, static_cast<WPARAM>(count),
                      reinterpret_cast<LPARAM>(order.data()));
    int usedRight = 0;
    for (int index : order) {
        RECT rc = {};
        DefWindowProc(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
        // Tracked before the clip test, so the outer frame still reaches the rightmost item when
        // that item is not repainted.
        usedRight = std::max<int>(usedRight, rc.right);
        RECT meets = {};
        // Items outside the region being repainted are skipped.
        if (!::IntersectRect(&meets, &rc, &clip))
            continue;
        DrawItem(paint, index, rc);
        CPenHandle shadowPen(::CreatePen(PS_SOLID, 1, m_shadow));
        CPenHandle lightPen(::CreatePen(PS_SOLID, 1, m_light));
        {
            CSelectObject pen(paint, shadowPen.Get());
            ::MoveToEx(paint, rc.right - 2, rc.top + 2, nullptr);
            ::LineTo(paint, rc.right - 2, rc.bottom - 2);
        }
        CSelectObject pen(paint, lightPen.Get());
        ::MoveToEx(paint, rc.right - 1, rc.top + 2, nullptr);
        ::LineTo(paint, rc.right - 1, rc.bottom - 2);
    }
    // The frame around the used width: lit top and left, shaded bottom and right.
    CPenHandle lightPen(::CreatePen(PS_SOLID, 1, m_light));
    CPenHandle shadowPen(::CreatePen(PS_SOLID, 1, m_shadow));
    {
        CSelectObject pen(paint, lightPen.Get());
        ::MoveToEx(paint, 0, client.bottom - 1, nullptr);
        ::LineTo(paint, 0, 0);
        ::LineTo(paint, usedRight, 0);
    }
    CSelectObject pen(paint, shadowPen.Get());
    ::MoveToEx(paint, 0, client.bottom - 1, nullptr);
    ::LineTo(paint, usedRight, client.bottom - 1);
}

SIZE CItemListHeader::BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    // Yields {0, 0} for a null bitmap or one GetObjectA cannot read.
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void CItemListHeader::DrawBitmap(HDC dc, HBITMAP bitmap, int x, const RECT& itemRect,
                                 int right) const {
    SIZE size = BitmapSize(bitmap);
    // Cut at `right`; a bitmap starting at or past `right` draws nothing.
    int width = std::min<int>(size.cx, right - x);
    if (width <= 0)
        return;
    HDC source = ::CreateCompatibleDC(dc);
    {
        CSelectObject select(source, bitmap);
        // Centred, but never above the item's top; the height is then cut at its bottom. In an
        // item 0..20, a 16-high bitmap starts at 2, and a 30-high one starts at 0 and shows 20
        // rows.
        int top = std::max<int>(itemRect.top, (itemRect.top + itemRect.bottom - size.cy) / 2);
        int height = std::min<int>(size.cy, itemRect.bottom - top);
        ::BitBlt(dc, x, top, width, height, source, 0, 0, SRCCOPY);
    }
    ::DeleteDC(source);
}

void CItemListHeader::DrawItem(HDC dc, int index, const RECT& itemRect) {
    char text[260] = {};
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_TEXT | HDI_IMAGE | HDI_BITMAP;
    item.pszText = text;
    // One char less than the buffer, leaving room for the terminator.
    item.cchTextMax = sizeof text - 1;
    DefWindowProc(HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    if (item.fmt & HDF_OWNERDRAW)
        return;
    RECT rc = itemRect;
    ::InflateRect(&rc, -kTextMargin, 0);
    auto images = reinterpret_cast<HIMAGELIST>(DefWindowProc(HDM_GETIMAGELIST, 0, 0));
    const bool hasImage = (item.fmt & HDF_IMAGE) && images && item.iImage >= 0;
    const bool hasBitmap = (item.fmt & HDF_BITMAP) && item.hbm;
    const bool hasText = (item.fmt & HDF_STRING) != 0;
    const int bitmapWidth = hasBitmap ? BitmapSize(item.hbm).cx : 0;
    const int justify = item.fmt & HDF_JUSTIFYMASK;
    bool sorted = index == m_sortColumn;
    int markRoom = sorted ? kSortMarkSize + kTextMargin : 0;
    // The mark is drawn only when the item is wide enough for it.
    if (rc.right - rc.left < markRoom + kTextMargin)
        sorted = false, markRoom = 0;
    const int imageY = (itemRect.top + itemRect.bottom - m_imageHeight) / 2;
    SIZE textSize = {};
    if (hasText)
        ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &textSize);
    ::SetTextColor(dc, m_text);
    const UINT textFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // The default mark position is the reserved slot at the right end; the centred layout may move
    // it left.
    int markX = rc.right - markRoom + kTextMargin / 2;

    if (justify == HDF_RIGHT) {
        // Bitmap and sort mark keep the right end; image and text stand right-aligned before.
        int right = rc.right - markRoom;
        if (hasBitmap) {
            int x = std::max<int>(rc.left, right - bitmapWidth);
            DrawBitmap(dc, item.hbm, x, itemRect, right);
            // Image and text must end half a margin before the bitmap.
            right = x - kTextMargin / 2;
        }
        int textLeft = rc.left + (hasImage ? m_imageWidth + kTextMargin / 2 : 0);
        if (hasText) {
            RECT textRect = {textLeft, rc.top, std::max(textLeft, right), rc.bottom};
            ::DrawTextA(dc, text, -1, &textRect, DT_RIGHT | textFormat);
        }
        if (hasImage) {
            int shown = std::min<int>(textSize.cx, std::max(0, right - textLeft));
            // The image sits just left of the visible part of the right-aligned text; without text
            // it ends at `right`. It never starts before the content's left edge.
            int x = hasText ? right - shown - kTextMargin / 2 - m_imageWidth : right - m_imageWidth;
            ::ImageList_Draw(images, item.iImage, dc, std::max<int>(rc.left, x), imageY,
                             ILD_TRANSPARENT);
        }
    } else if (justify == HDF_CENTER) {
        // Bitmap, image, text and sort mark side by side, the group centred.
        int group = 0;
        auto add = [&group](int width) {
            // A half margin goes only between two non-zero widths; image 16, text 40 and mark 8
            // give 16 + 3 + 40 + 3 + 8 = 70.
            group += group && width ? kTextMargin / 2 : 0;
            group += width;
        };
        add(bitmapWidth);
        add(hasImage ? m_imageWidth : 0);
        add(hasText ? static_cast<int>(textSize.cx) : 0);
        add(sorted ? kSortMarkSize : 0);
        // The group is centred but never starts left of the content edge when it is wider than the
        // item.
        int x = std::max<int>(rc.left, (rc.left + rc.right - group) / 2);
        const int end = rc.right - markRoom;
        if (hasBitmap) {
            DrawBitmap(dc, item.hbm, x, itemRect, end);
            x += bitmapWidth + kTextMargin / 2;
        }
        if (hasImage) {
            ::ImageList_Draw(images, item.iImage, dc, x, imageY, ILD_TRANSPARENT);
            x += m_imageWidth + kTextMargin / 2;
        }
        if (hasText) {
            RECT textRect = {x, rc.top, std::max(x, end), rc.bottom};
            ::DrawTextA(dc, text, -1, &textRect, DT_LEFT | textFormat);
            // Advances by the visible part of the text only, so a clipped text does not push the
            // mark out.
            x += std::min<int>(textSize.cx, std::max(0, end - x)) + kTextMargin / 2;
        }
        // The mark follows the centred group, but never moves right of its reserved slot.
        markX = std::min(x, markX);
    } else {
        int x = rc.left;
        const int end = rc.right - markRoom;
        if (hasBitmap) {
            DrawBitmap(dc, item.hbm, x, itemRect, end);
            x += bitmapWidth + kTextMargin / 2;
        }
        if (hasImage) {
            ::ImageList_Draw(images, item.iImage, dc, x, imageY, ILD_TRANSPARENT);
            x += m_imageWidth + kTextMargin / 2;
        }
        if (hasText) {
            RECT textRect = {x, rc.top, std::max(x, end), rc.bottom};
            ::DrawTextA(dc, text, -1, &textRect, DT_LEFT | textFormat);
        }
    }
    if (sorted)
        DrawSortMark(dc, markX, (itemRect.top + itemRect.bottom - kSortMarkSize) / 2, m_ascending);
    // The item under the cursor is shown pressed by inverting its whole rectangle while the button
    // is held.
    if (m_pressed && index == m_hotItem) {
        RECT inverted = itemRect;
        ::InvertRect(dc, &inverted);
    }
}

void CItemListHeader::DrawSortMark(HDC dc, int x, int y, bool ascending) const {
    CPenHandle lightPen(::CreatePen(PS_SOLID, 1, m_light));
    CPenHandle shadowPen(::CreatePen(PS_SOLID, 1, m_shadow));
    // The triangle fits a kSortMarkSize box: with size 8, s is 7 and the apex is at x + 3.
    const int s = kSortMarkSize - 1;
    if (ascending) {
        // Apex at the top: the left side is shaded, the right side and the base are lit.
        CSelectObject pen(dc, shadowPen.Get());
        ::MoveToEx(dc, x + s / 2, y, nullptr);
        ::LineTo(dc, x, y + s);
        CSelectObject lit(dc, lightPen.Get());
        ::LineTo(dc, x + s, y + s);
        ::LineTo(dc, x + s / 2, y);
    } else {
        // Pointing down: the top edge and the left side are shaded, the right side is lit.
        CSelectObject pen(dc, shadowPen.Get());
        ::MoveToEx(dc, x + s, y, nullptr);
        ::LineTo(dc, x, y);
        ::LineTo(dc, x + s / 2, y + s);
        CSelectObject lit(dc, lightPen.Get());
        ::LineTo(dc, x + s, y);
    }
}
