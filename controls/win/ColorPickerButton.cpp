/*
 * Turns a subclassed push button into an owner-drawn colour chooser: it paints a themed or classic
 * frame holding a colour swatch, an etched divider and a drop-down arrow, and on a reflected click
 * it runs CColorPickerPopup modally. While the popup runs, the popup marks entries and may call
 * PreviewColor and Notify on this button; after it returns, OnClicked keeps or restores the colour
 * and sends the closing notifications. The theme handle opened in SubclassWindow is closed by
 * OnDestroy or the destructor, whichever runs first. m_tracking and m_popupOpen only steer how the
 * button is painted.
 */
#include "controls/win/ColorPickerButton.h"

#include "controls/win/ColorPickerPopup.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"
#include "framework/win/VisualStyles.h"
#include "resources/StringIds.h"

#include <vssym32.h>

// The automatic colour starts as the system's application-workspace colour, and both entry texts
// start from the interface strings, so both popup entries show until SetTexts empties one.
CColorPickerButton::CColorPickerButton()
    : m_automatic(::GetSysColor(COLOR_APPWORKSPACE)),
      m_automaticText(LoadUiString(IDS_COLOR_AUTOMATIC)), m_moreText(LoadUiString(IDS_COLOR_MORE)) {
}

CColorPickerButton::~CColorPickerButton() {
    CloseTheme();
}

void CColorPickerButton::CloseTheme() {
    if (m_theme)
        CVisualStyles::Instance().CloseThemeData(m_theme);
    // Clearing the handle makes the second call, from the destructor after OnDestroy, do nothing.
    m_theme = nullptr;
}

bool CColorPickerButton::SubclassWindow(HWND button) {
    if (!CWindowImpl::SubclassWindow(button))
        return false;
    LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (style & ~0xF) | BS_OWNERDRAW);
    m_theme = CVisualStyles::Instance().OpenThemeData(m_hWnd, L"Button");
    return true;
}

void CColorPickerButton::SetColor(COLORREF color) {
    m_color = color;
    if (m_hWnd)
        Invalidate(false);
}

void CColorPickerButton::SetTexts(const std::string& automatic, const std::string& moreColors) {
    m_automaticText = automatic;
    m_moreText = moreColors;
}

// Unlike SetColor, this repaints at once through UpdateWindow and sends nothing; the popup pairs
// it with its own Notify call.
void CColorPickerButton::PreviewColor(COLORREF color) {
    m_color = color;
    Invalidate(false);
    ::UpdateWindow(m_hWnd);
}

void CColorPickerButton::Notify(UINT code, COLORREF color) {
    NMCOLORPICKER record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    record.hdr.code = code;
    record.color = color;
    // colorSet is FALSE only for kAutomaticColor, so the parent can tell the automatic choice from
    // a real colour.
    record.colorSet = color != kAutomaticColor;
    ::SendMessageA(::GetParent(m_hWnd), WM_NOTIFY, record.hdr.idFrom,
                   reinterpret_cast<LPARAM>(&record));
}

// Sends Opening, then runs the popup, during which live preview may send Changed; afterwards
// Changed again if the colour now differs from the starting one, then Closed, then Accepted or
// Cancelled. Example: start red, preview moves to blue, Escape: m_color goes back to red, then
// Changed(red), Closed(red), Cancelled(red).
LRESULT CColorPickerButton::OnClicked(WORD, WORD, HWND, bool&) {
    const COLORREF before = m_color;
    // Set before the popup runs, so painting shows the pushed offset and focus rectangle for as
    // long as it is open.
    m_popupOpen = true;
    Invalidate(false);
    Notify(kPickerNotifyOpening, m_color);
    CColorPickerPopup popup(*this);
    const bool accepted = popup.Run();
    UINT end;
    if (accepted) {
        if (m_color != before)
            Notify(kPickerNotifyChanged, m_color);
        end = kPickerNotifyAccepted;
    } else {
        if (m_color != before) { // live preview moved it
            m_color = before;
            Notify(kPickerNotifyChanged, m_color);
        }
        end = kPickerNotifyCancelled;
    }
    Notify(kPickerNotifyClosed, m_color);
    Notify(end, m_color);
    m_popupOpen = false;
    Invalidate(false);
    return 0;
}

LRESULT CColorPickerButton::OnMouseMove(UINT, WPARAM, LPARAM, bool& handled) {
    // On the first move inside, asks for one WM_MOUSELEAVE and repaints in the hot state; that
    // request lasts only until the next leave, which is why OnMouseLeave clears m_tracking.
    // handled stays false so default processing continues.
    if (!m_tracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_tracking = ::TrackMouseEvent(&track) != FALSE;
        Invalidate(false);
    }
    handled = false;
    return 0;
}

LRESULT CColorPickerButton::OnMouseLeave(UINT, WPARAM, LPARAM, bool& handled) {
    m_tracking = false;
    Invalidate(false);
    handled = false;
    return 0;
}

LRESULT CColorPickerButton::OnPaletteChange(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
    // A palette change that this button caused is passed on untouched; any other repaints the
    // swatch so it maps to the new palette, and WM_QUERYNEWPALETTE is answered TRUE.
    if (msg == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) == m_hWnd) {
        handled = false;
        return 0;
    }
    Invalidate(false);
    return msg == WM_QUERYNEWPALETTE ? TRUE : 0;
}

LRESULT CColorPickerButton::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    CloseTheme();
    handled = false;
    return 0;
}

LRESULT CColorPickerButton::OnNcPaint(UINT, WPARAM, LPARAM, bool& handled) {
    CVisualStyles& styles = CVisualStyles::Instance();
    // The border is drawn here only with an active theme and a client edge; otherwise default
    // non-client painting runs alone.
    if (!m_theme || !styles.IsActive() || !(GetExStyle() & WS_EX_CLIENTEDGE)) {
        handled = false;
        return 0;
    }
    // The client edge drawn in the theme's button border.
    DefWindowProc();
    RECT window = GetWindowRect();
    RECT client = GetClientRect();
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    ::OffsetRect(&window, -window.left, -window.top);
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc) {
        ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        styles.DrawThemeBackground(m_theme, dc, BP_PUSHBUTTON, PBS_NORMAL, window);
        ::ReleaseDC(m_hWnd, dc);
    }
    return 0;
}

LRESULT CColorPickerButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool&) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HDC dc = draw->hDC;
    RECT rc = draw->rcItem;
    const bool pressed = (draw->itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
    const bool focused = (draw->itemState & ODS_FOCUS) != 0;
    RECT content = rc;
    CVisualStyles& styles = CVisualStyles::Instance();
    if (m_theme && styles.IsActive()) {
        // Pressed wins over disabled, and disabled over hot; hot comes from this button's own
        // mouse tracking or from ODS_HOTLIGHT.
        const int state = pressed                                            ? PBS_PRESSED
                          : disabled                                         ? PBS_DISABLED
                          : (m_tracking || (draw->itemState & ODS_HOTLIGHT)) ? PBS_HOT
                                                                             : PBS_NORMAL;
        styles.DrawThemeParentBackground(m_hWnd, dc, &rc);
        styles.DrawThemeBackground(m_theme, dc, BP_PUSHBUTTON, state, rc);
        ::InflateRect(&content, -1, -1);
    } else {
        // In the classic look the content shifts one pixel right and down while pressed or while
        // the popup is open, to look pushed; the themed branch instead shrinks it by one pixel
        // inside the frame.
        UINT flags = DFCS_BUTTONPUSH;
        if (pressed)
            flags |= DFCS_PUSHED;
        if (disabled)
            flags |= DFCS_INACTIVE;
        ::DrawFrameControl(dc, &rc, DFC_BUTTON, flags);
        if (pressed || m_popupOpen)
            ::OffsetRect(&content, 1, 1);
    }
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    // The focus rectangle also shows while the popup is open, one pixel further in than the edge
    // width.
    if (focused || m_popupOpen) {
        RECT focus = content;
        ::InflateRect(&focus, -edgeX - 1, -edgeY - 1);
        ::DrawFocusRect(dc, &focus);
    }
    ::InflateRect(&content, -edgeX, -edgeY);

    // The arrow at the right, an etched line left of it.
    const int arrowWidth = 7;
    // The arrow is four rows narrowing by two pixels, centred on cx: row 0 spans cx-3 to cx+4 (7
    // pixels), rows 1 and 2 are 5 and 3 wide, and row 3 spans cx to cx+1 (1 pixel).
    const int cx = content.right - 4 - arrowWidth / 2;
    const int cy = (content.top + content.bottom) / 2 - 1;
    HBRUSH ink = ::GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int row = 0; row < 4; ++row) {
        RECT line = {cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1};
        ::FillRect(dc, &line, ink);
    }
    // The etched line sits 15 to 13 pixels left of the content's right edge, 4 pixels left of the
    // arrow's box, and draws only its left edge.
    RECT etched = {content.right - 4 - arrowWidth - 4, content.top + 2,
                   content.right - 4 - arrowWidth - 2, content.bottom - 2};
    ::DrawEdge(dc, &etched, EDGE_ETCHED, BF_LEFT);

    // No swatch is drawn while disabled.
    if (!disabled) {
        RECT swatch = content;
        swatch.right = etched.left - 1;
        ::InflateRect(&swatch, -(2 * edgeX + 1) + edgeX, -(2 * edgeY + 1) + edgeY);
        const COLORREF color = m_color == kAutomaticColor ? m_automatic : m_color;
        // Masking keeps only the low 24 bits, so the brush gets a plain RGB value.
        CBrushHandle fill(::CreateSolidBrush(color & 0xFFFFFF));
        ::FillRect(dc, &swatch, fill);
        ::FrameRect(dc, &swatch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    // TRUE reports the item as drawn.
    return TRUE;
}
