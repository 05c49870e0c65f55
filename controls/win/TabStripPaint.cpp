// Painting of the tab strip: the custom-draw protocol with the parent, the background, every
// tab (the selected one last, on top), and the close and scroll buttons. Drawn into a memory
// bitmap first so the strip never flickers.
#include "controls/win/TabStripCtrl.h"

#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"

// Paints the whole client area into a memory bitmap of the same size and copies it out with one
// BitBlt. A window with no width or height has nothing to draw and returns early.
LRESULT CTabStripCtrl::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC dc(m_hWnd);
    RECT client = GetClientRect();
    if (client.right <= 0 || client.bottom <= 0)
        return 0;
    CDcHandle memory(::CreateCompatibleDC(dc));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        // The bitmap stays selected until the BitBlt is done. The inner scope makes CSelectObject
        // put the old bitmap back before the bitmap and the DC handles are released.
        CSelectObject select(memory, bitmap);
        Paint(memory, dc.PaintRect());
        ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    }
    return 0;
}

// WM_PRINTCLIENT draws the whole client area straight into the caller's DC, with no memory bitmap.
LRESULT CTabStripCtrl::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    RECT client = GetClientRect();
    Paint(reinterpret_cast<HDC>(wParam), client);
    return 0;
}

// Follows the common-control custom-draw protocol. The parent gets CDDS_PREPAINT and may skip all
// drawing with CDRF_SKIPDEFAULT, or ask for per-item and post-paint notifications. One
// NMCUSTOMDRAW is reused, and only its stage, rectangle, item and state change between sends.
void CTabStripCtrl::Paint(HDC dc, const RECT& paintRect) {
    RECT client = GetClientRect();
    NMCUSTOMDRAW draw = {};
    draw.hdr.hwndFrom = m_hWnd;
    draw.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    draw.hdr.code = static_cast<UINT>(kTabNotifyCustomDraw);
    draw.hdc = dc;
    draw.rc = client;
    draw.dwDrawStage = CDDS_PREPAINT;
    HWND parent = ::GetParent(m_hWnd);
    auto send = [&]() {
        return static_cast<DWORD>(
            ::SendMessageA(parent, WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw)));
    };
    const DWORD reply = send();
    if (reply & CDRF_SKIPDEFAULT)
        return;
    (void)paintRect;
    CSelectObject font(dc, m_font);
    DrawBackground(dc, client);

    const bool scrolling = (GetStyle() & kTabScrollButtons) != 0;
    // The clip to the items area lies between SaveDC and RestoreDC, so tabs scrolled under the
    // buttons are cut off while the buttons drawn after the restore are not.
    const int saved = ::SaveDC(dc);
    if (scrolling) {
        RECT area = ToRect(m_layout.itemsArea);
        ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    auto drawOne = [&](int index) {
        // Item rectangles are kept unscrolled and shifted here: a tab whose left edge is 200, with
        // an offset of -120, draws from 80.
        RECT rc = m_items[static_cast<size_t>(index)]->rect;
        ::OffsetRect(&rc, m_layout.scrollOffset, 0);
        UINT state = 0;
        if (index == m_selected)
            state |= CDIS_SELECTED;
        if ((GetStyle() & kTabHotTrack) && index == m_hot)
            state |= CDIS_HOT;
        DWORD itemReply = 0;
        // Item notifications go out only when the prepaint reply asked for them. An item whose
        // reply skips default drawing can still get its post-paint notification.
        if (reply & CDRF_NOTIFYITEMDRAW) {
            draw.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.dwItemSpec = static_cast<DWORD_PTR>(index);
            draw.uItemState = state;
            draw.rc = rc;
            itemReply = send();
        }
        if (!(itemReply & CDRF_SKIPDEFAULT))
            DrawTab(dc, index, rc, state);
        if (itemReply & CDRF_NOTIFYPOSTPAINT) {
            draw.dwDrawStage = CDDS_ITEMPOSTPAINT;
            send();
        }
    };
    // The selected tab is drawn after all the others, so it lies on top where tabs overlap. A
    // selection outside the item range is not drawn.
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_selected)
            drawOne(i);
    if (m_selected >= 0 && m_selected < GetItemCount())
        drawOne(m_selected);
    ::RestoreDC(dc, saved);
    DrawButtons(dc);
    // The rectangle, item and state are reset to whole-strip values, because the item loop left
    // the last tab's values in the shared record.
    if (reply & CDRF_NOTIFYPOSTPAINT) {
        draw.dwDrawStage = CDDS_POSTPAINT;
        draw.rc = client;
        draw.dwItemSpec = 0;
        draw.uItemState = 0;
        send();
    }
}

// Fills the client area with the background tone derived from the menu colour, then draws a band
// on the edge toward the view. With tabs at the bottom the band is 3 pixels with a dark line below
// it. Otherwise it is 2 pixels, with a highlight line above it and a shadow line over its last
// row.
void CTabStripCtrl::DrawBackground(HDC dc, const RECT& client) {
    const COLORREF luna = GetMenuBackColor();
    FillSolidRect(dc, client, GetLunaTones(luna).background);
    // The band along the edge toward the view.
    RECT band = client;
    if (IsBottom()) {
        band.bottom = band.top + 3;
        FillSolidRect(dc, band, luna);
        RECT line = {band.left, band.bottom, band.right, band.bottom + 1};
        FillSolidRect(dc, line, ::GetSysColor(COLOR_BTNTEXT));
    } else {
        band.top = band.bottom - 2;
        FillSolidRect(dc, band, luna);
        RECT highlight = {band.left, band.top - 1, band.right, band.top};
        FillSolidRect(dc, highlight, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shadow = {band.left, band.bottom - 1, band.right, band.bottom};
        FillSolidRect(dc, shadow, ::GetSysColor(COLOR_BTNSHADOW));
    }
}

// Insets the rectangle by itemGap on each side, then by the image width and by textGap on each
// side of the text. If either width check fails, nothing more is drawn. Example: with itemGap 4,
// textGap 2, minTextWidth 10 and a 16-pixel icon, a 40-pixel tab leaves 32, then 16, then 12 for
// the text, so the text is drawn.
void CTabStripCtrl::DrawTabContent(HDC dc, const CTabItem& item, const RECT& rc, HFONT font,
                                   COLORREF color) const {
    RECT inner = rc;
    inner.left += m_metrics.itemGap;
    inner.right -= m_metrics.itemGap;
    if (inner.right - inner.left < m_metrics.minTextWidth)
        return;
    if (item.image >= 0 && m_images) {
        int iw = 16, ih = 16;
        ImageList_GetIconSize(m_images, &iw, &ih);
        ImageList_Draw(m_images, item.image, dc, inner.left, rc.top + (rc.bottom - rc.top - ih) / 2,
                       ILD_TRANSPARENT);
        inner.left += iw;
    }
    if (item.text.empty())
        return;
    inner.left += m_metrics.textGap;
    inner.right -= m_metrics.textGap;
    if (inner.right - inner.left < m_metrics.minTextWidth)
        return;
    // The font, text colour and background mode are put back afterwards, so the next tab starts
    // from the DC's earlier state.
    CSelectObject select(dc, font);
    COLORREF old = ::SetTextColor(dc, color);
    int mode = ::SetBkMode(dc, TRANSPARENT);
    RECT text = inner;
    ::DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetBkMode(dc, mode);
    ::SetTextColor(dc, old);
}

// A button is drawn sunk, with its glyph shifted one pixel down and right, only while it is both
// pressed and under the mouse. A hot button gets a raised edge, and any other button gets no
// frame.
void CTabStripCtrl::DrawButtons(HDC dc) {
    const unsigned hot = Field(16, 0xF), pressed = Field(20, 0xF), over = Field(24, 0xF);
    auto frame = [&](const LayoutRect& lr, unsigned part) {
        RECT rc = ToRect(lr);
        int shift = 0;
        if (pressed == part && over == part) {
            ::DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
            shift = 1;
        } else if (hot == part) {
            ::DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT);
        }
        return shift;
    };
    const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    if (!m_layout.closeButton.IsEmpty()) {
        int shift = frame(m_layout.closeButton, kPartClose);
        RECT rc = ToRect(m_layout.closeButton);
        ::InflateRect(&rc, -4, -4);
        ::OffsetRect(&rc, shift, shift);
        CPenHandle pen(::CreatePen(PS_SOLID, 1, ink));
        DrawCross(rc, dc, pen);
    }
    // Only the right button's rectangle is checked; the left one is drawn along with it.
    if (m_layout.scrollRightButton.IsEmpty())
        return;
    CPenHandle pen(::CreatePen(PS_SOLID, 1, ink));
    CBrushHandle brush(::CreateSolidBrush(ink));
    CSelectObject selectPen(dc, pen);
    CSelectObject selectBrush(dc, brush);
    auto triangle = [&](const LayoutRect& lr, unsigned part, bool pointsRight, bool possible) {
        int shift = frame(lr, part);
        RECT rc = ToRect(lr);
        // The triangle fills the button inset by 3 to 6 pixels.
        const int l = rc.left + 5 + shift, r = rc.right - 6 + shift;
        const int t = rc.top + 3 + shift, b = rc.bottom - 4 + shift, m = (t + b) / 2;
        POINT points[4];
        if (pointsRight)
            points[0] = {l, t}, points[1] = {r, m}, points[2] = {l, b};
        else
            points[0] = {r, t}, points[1] = {l, m}, points[2] = {r, b};
        points[3] = points[0];
        // A direction that can scroll gets a filled triangle. One that cannot gets only the
        // outline, closed by repeating the first point as the fourth.
        if (possible)
            ::Polygon(dc, points, 3);
        else
            ::Polyline(dc, points, 4);
    };
    triangle(m_layout.scrollRightButton, kPartScrollRight, true, m_layout.canScrollRight);
    triangle(m_layout.scrollLeftButton, kPartScrollLeft, false, m_layout.canScrollLeft);
}
