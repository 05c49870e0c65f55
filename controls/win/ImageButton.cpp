/*
 * Turns a button into an owner-drawn, skinned button. InitStyle, run on subclassing or on
 * WM_CREATE, swaps the button type for BS_OWNERDRAW and turns checkbox types into toggles whose
 * down state this class keeps. LoadStateImages cuts a bitmap strip into state images made at the
 * current client size. The reflected WM_DRAWITEM picks one of them from the pressed, toggled,
 * disabled, hover and focus state and paints it with a transparent colour under the centred
 * caption, while mouse messages track hover and reflected BN_CLICKED flips toggles.
 */
#include "controls/win/ImageButton.h"

#include "framework/win/Gdi.h"

namespace {
constexpr LONG kNoToggleOnClick = 0x2000;
} // namespace

bool CImageButton::SubclassWindow(HWND button) {
    if (!CWindowImpl::SubclassWindow(button))
        return false;
    InitStyle();
    return true;
}

LRESULT CImageButton::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    InitStyle();
    handled = false;
    return 0;
}

void CImageButton::InitStyle() {
    LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    // The low four bits of the style hold the button type.
    const LONG type = style & 0xF;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
        m_toggle = true;
        m_down = m_down ? true : false;
        if (type == BS_AUTOCHECKBOX)
            style |= kNoToggleOnClick;
    } else {
        m_toggle = false;
    }
    // Once the type is replaced, the system no longer draws or checks the button, and m_down holds
    // the state.
    style = (style & ~0xF) | BS_OWNERDRAW;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, style);
    // These resets overwrite any SetTextColor or SetPalette call made before subclassing or
    // creation, so make those calls afterwards.
    m_textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    m_palette = nullptr;
    m_pressedOffset = {2, 2};
    m_transparent = RGB(255, 0, 255);
}

void CImageButton::SetDown(bool down) {
    m_down = down;
    if (m_hWnd)
        Invalidate(false);
}

bool CImageButton::MakeStateBitmap(HDC stripDc, const SIZE& strip, int frames, int index,
                                   const NineGridMargins* margins, CBitmapHandle& out) const {
    const CPaneRect frame = StripFrame(strip.cx, strip.cy, frames, index);
    const int w = frame.Width(), h = frame.Height();
    const RECT client = GetClientRect();
    const int W = client.right, H = client.bottom;
    // An empty frame or a zero-sized button gives no image.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return false;
    const NineGridMargins m = margins ? *margins : DefaultMargins(w, h);
    CClientDC screen(m_hWnd);
    // The bitmap is made from the window's DC rather than the memory DC, whose default bitmap is
    // monochrome.
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, W, H));
    CDcHandle dc(::CreateCompatibleDC(screen));
    if (!bitmap || !dc)
        return false;
    HPALETTE oldPalette = m_palette ? ::SelectPalette(dc, m_palette, FALSE) : nullptr;
    bool ok = true;
    {
        CSelectObject select(dc, bitmap);
        // Stretched pieces keep exact colours, so the transparent colour stays exact too.
        ::SetStretchBltMode(dc, COLORONCOLOR);
        for (const NineGridPiece& piece : NineGridPieces(w, h, W, H, m)) {
            const CPaneRect& s = piece.source;
            const CPaneRect& t = piece.target;
            if (s.IsEmpty() || t.IsEmpty())
                continue;
            BOOL done;
            // Pieces of equal size are copied and the others stretched; the source x is offset
            // into this frame of the strip.
            if (s.Width() == t.Width() && s.Height() == t.Height())
                done = ::BitBlt(dc, t.left, t.top, t.Width(), t.Height(), stripDc,
                                frame.left + s.left, s.top, SRCCOPY);
            else
                done = ::StretchBlt(dc, t.left, t.top, t.Width(), t.Height(), stripDc,
                                    frame.left + s.left, s.top, s.Width(), s.Height(), SRCCOPY);
            // Every piece is still drawn after a failure, but any failed piece makes the whole
            // image fail.
            ok = ok && done;
        }
    }
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
    // `out` is replaced only on success, after the bitmap has been selected out of the DC.
    if (ok)
        out = std::move(bitmap);
    return ok;
}

bool CImageButton::LoadStateImages(UINT bitmapId, const RECT* margins, int frames,
                                   HINSTANCE instance) {
    if (!m_hWnd || frames <= 0)
        return false;
    HINSTANCE module = instance ? instance : ::GetModuleHandleA(nullptr);
    CBitmapHandle strip(static_cast<HBITMAP>(
        ::LoadImageA(module, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!strip)
        return false;
    BITMAP info = {};
    ::GetObjectA(strip, sizeof(info), &info);
    const SIZE size = {info.bmWidth, info.bmHeight};
    NineGridMargins given;
    if (margins)
        given = {margins->left, margins->top, margins->right, margins->bottom};
    CClientDC screen(m_hWnd);
    CDcHandle stripDc(::CreateCompatibleDC(screen));
    CSelectObject select(stripDc, strip);
    // Images are built into a separate array, so on any failure the old images stay as they were.
    std::array<CBitmapHandle, 5> made;
    for (int i = 0; i < 5; ++i) {
        // Frames that the strip does not hold for this frame count are left empty.
        if (!StripHasImage(frames, static_cast<ButtonImage>(i)))
            continue;
        if (!MakeStateBitmap(stripDc, size, frames, i, margins ? &given : nullptr,
                             made[static_cast<size_t>(i)]))
            return false;
    }
    m_images = std::move(made);
    // Hover is reset, so the next mouse move over the button redraws it again and re-arms leave
    // tracking.
    m_hover = false;
    Invalidate(false);
    return true;
}

void CImageButton::DrawTransparent(HDC dc, HBITMAP image, const RECT& rc) const {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    CDcHandle imageDc(::CreateCompatibleDC(dc));
    CDcHandle maskDc(::CreateCompatibleDC(dc));
    CBitmapHandle mask(::CreateBitmap(w, h, 1, 1, nullptr));
    CSelectObject selectImage(imageDc, image);
    CSelectObject selectMask(maskDc, mask);
    // White where the image has the transparent colour.
    ::SetBkColor(imageDc, m_transparent);
    ::BitBlt(maskDc, 0, 0, w, h, imageDc, 0, 0, SRCCOPY);
    // Copying colour into the monochrome mask made its white pixels where the image has the
    // transparent colour and black elsewhere. When the mask is copied onto a colour DC, black
    // takes the text colour and white the background colour, hence black and white here. XOR, then
    // AND with the mask, then XOR again leave the destination unchanged where the mask is white
    // and put the image where it is black.
    COLORREF oldBk = ::SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    ::BitBlt(dc, rc.left, rc.top, w, h, imageDc, 0, 0, SRCINVERT);
    ::BitBlt(dc, rc.left, rc.top, w, h, maskDc, 0, 0, SRCAND);
    ::BitBlt(dc, rc.left, rc.top, w, h, imageDc, 0, 0, SRCINVERT);
    ::SetBkColor(dc, oldBk);
    ::SetTextColor(dc, oldText);
}

LRESULT CImageButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool&) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HDC dc = draw->hDC;
    RECT rc = draw->rcItem;
    ButtonState state;
    state.pressed = (draw->itemState & ODS_SELECTED) != 0;
    state.toggledDown = m_toggle && m_down;
    state.disabled = (draw->itemState & ODS_DISABLED) != 0;
    state.hovered = m_hover;
    state.focused = (draw->itemState & ODS_FOCUS) != 0;
    const ButtonImage which =
        ChooseButtonImage(state, HasImage(ButtonImage::Hot), HasImage(ButtonImage::Focused));
    HPALETTE oldPalette = m_palette ? ::SelectPalette(dc, m_palette, FALSE) : nullptr;
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // The face fill shows through the transparent colour of the image; a state with no image shows
    // only the face and the caption.
    if (HBITMAP image = GetImage(which))
        DrawTransparent(dc, image, rc);
    RECT text = rc;
    // The caption moves by m_pressedOffset while the button is pressed or toggled down.
    if (state.pressed || state.toggledDown) {
        text.left += m_pressedOffset.x;
        text.top += m_pressedOffset.y;
    }
    char buffer[128] = {};
    ::GetWindowTextA(m_hWnd, buffer, sizeof(buffer));
    CSelectObject font(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    COLORREF oldColor =
        ::SetTextColor(dc, state.disabled ? ::GetSysColor(COLOR_GRAYTEXT) : m_textColor);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, buffer, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
    if (oldPalette)
        ::SelectPalette(dc, oldPalette, FALSE);
    return TRUE;
}

LRESULT CImageButton::OnMeasureItem(UINT, WPARAM, LPARAM lParam, bool&) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CClientDC dc(m_hWnd);
    CSelectObject font(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    measure->itemHeight = static_cast<UINT>(metrics.tmHeight);
    return TRUE;
}

LRESULT CImageButton::OnDoubleClick(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // An owner-drawn button reports a double click instead of a second press.
    return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CImageButton::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (!m_hover) {
        m_hover = true;
        // Only the first move after entering sends the notice and redraws at once in the hot
        // state.
        SendMessage(WM_IMAGEBUTTON_HOVER, wParam, lParam);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Leave tracking ends after one WM_MOUSELEAVE, which clears m_hover, so the next entry
        // arms it again.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    handled = false;
    return 0;
}

LRESULT CImageButton::OnMouseLeave(UINT, WPARAM, LPARAM, bool& handled) {
    m_hover = false;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    handled = false;
    return 0;
}

LRESULT CImageButton::OnClicked(WORD, WORD, HWND, bool& handled) {
    // Checkbox-type buttons flip m_down on each click, except auto checkboxes, which InitStyle
    // marks.
    if (m_toggle && !(::GetWindowLongA(m_hWnd, GWL_STYLE) & kNoToggleOnClick)) {
        m_down = !m_down;
        Invalidate(false);
    }
    handled = false;
    return 0;
}
