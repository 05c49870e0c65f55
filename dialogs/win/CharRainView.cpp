/*
 * Draws the character rain into an off-screen bitmap sized to the control. Attach builds the
 * fonts, the memory DC and the bitmap and sizes the grid; Step advances the rain and redraws the
 * bitmap; the paint handler only copies that bitmap to the screen. Heads are drawn in bold, trails
 * in the normal font, and the caption goes on top.
 */
#include "dialogs/win/CharRainView.h"

#include <shellapi.h>

const char CCharRainView::kProductPage[] = "https://glimmerpost.example.org/";

namespace {
CFontHandle MakeFont(HDC screen, int points, bool bold) {
    // A negative height asks for that character height in pixels: points times vertical dpi over
    // 72, so 14 points at 96 dpi gives -19 (MulDiv rounds 18.67).
    const int height = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    return CFontHandle(::CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                     FIXED_PITCH | FF_MODERN, "Lucida Console"));
}

COLORREF ToColorRef(const HlsColor& hls) {
    return static_cast<COLORREF>(HlsToColor(hls));
}
} // namespace

CCharRainView::CCharRainView(std::uint32_t seed) : m_rain(seed) {}

CCharRainView::~CCharRainView() {
    // Deselects the bitmap from the memory DC before the bitmap and DC handles are destroyed.
    m_bitmapSelection.reset();
}

bool CCharRainView::Attach(HWND control, const std::string& caption) {
    if (!SubclassWindow(control))
        return false;
    RECT rc = {};
    ::GetClientRect(control, &rc);
    m_size = {rc.right - rc.left, rc.bottom - rc.top};
    CClientDC screen(nullptr);
    m_trailFont = MakeFont(screen, 7, false);
    m_headFont = MakeFont(screen, 7, true);
    m_captionFont = MakeFont(screen, 14, true);
    m_memory.Reset(::CreateCompatibleDC(screen));
    // Kept at least 1 by 1, so a control with an empty client area still gets a bitmap.
    m_bitmap.Reset(::CreateCompatibleBitmap(screen, std::max<LONG>(m_size.cx, 1),
                                            std::max<LONG>(m_size.cy, 1)));
    m_bitmapSelection = std::make_unique<CSelectObject>(m_memory, m_bitmap);
    {
        CSelectObject font(m_memory, m_trailFont);
        TEXTMETRICA metrics = {};
        if (::GetTextMetricsA(m_memory, &metrics)) {
            // Kept at least 1 pixel so the grid divisions below cannot divide by zero; if the
            // metrics fail, the cell stays at its starting 1 by 1.
            m_cell.cx = std::max<LONG>(metrics.tmAveCharWidth, 1);
            m_cell.cy = std::max<LONG>(metrics.tmHeight, 1);
        }
    }
    m_rain.SetCaption(caption);
    // The grid is the number of whole cells that fit: a 300 by 200 control with 6 by 10 cells
    // gives 50 columns and 20 rows.
    m_rain.Setup(m_size.cx / m_cell.cx, m_size.cy / m_cell.cy);
    DrawFrame();
    return true;
}

void CCharRainView::Step() {
    m_rain.Step();
    DrawFrame();
    if (m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CCharRainView::StepCaption() {
    m_rain.TickCaption();
}

void CCharRainView::DrawFrame() {
    if (!m_memory)
        return;
    // An opaque, empty ExtTextOut fills the whole bitmap with the black background; transparent
    // mode then keeps each glyph from painting its own box.
    RECT all = {0, 0, m_size.cx, m_size.cy};
    ::SetBkColor(m_memory, RGB(0, 0, 0));
    ::ExtTextOutA(m_memory, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr); // black
    ::SetBkMode(m_memory, TRANSPARENT);
    const std::vector<CRainCell> cells = m_rain.Cells();
    // Two passes, heads then trails, so each font is selected once per frame instead of once per
    // cell.
    for (bool heads : {true, false}) {
        CSelectObject font(m_memory, heads ? m_headFont : m_trailFont);
        for (const CRainCell& cell : cells) {
            if (cell.head != heads)
                continue;
            ::SetTextColor(m_memory, ToColorRef(cell.color));
            ::TextOutA(m_memory, cell.column * m_cell.cx, cell.row * m_cell.cy, &cell.ch, 1);
        }
    }
    DrawCaption();
}

void CCharRainView::DrawCaption() {
    const std::string shown = m_rain.RevealedCaption();
    if (shown.empty())
        return;
    CSelectObject font(m_memory, m_captionFont);
    SIZE extent = {};
    ::GetTextExtentPoint32A(m_memory, shown.c_str(), static_cast<int>(shown.size()), &extent);
    // Centred: a caption 120 pixels wide in a 300 pixel control starts at x = 90.
    const int x = (m_size.cx - extent.cx) / 2;
    const int y = (m_size.cy - extent.cy) / 2;
    ::SetTextColor(m_memory, ToColorRef(m_rain.CaptionColor()));
    ::TextOutA(m_memory, x, y, shown.c_str(), static_cast<int>(shown.size()));
    const char next = m_rain.FadingLetter();
    // The letter now fading in sits just after the revealed text, in its own colour; 0 means there
    // is none.
    if (next != 0) {
        ::SetTextColor(m_memory, ToColorRef(m_rain.FadingColor()));
        ::TextOutA(m_memory, x + extent.cx, y, &next, 1);
    }
}

LRESULT CCharRainView::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC dc(m_hWnd);
    if (m_memory)
        ::BitBlt(dc, 0, 0, m_size.cx, m_size.cy, m_memory, 0, 0, SRCCOPY);
    return 0;
}

LRESULT CCharRainView::OnSetCursor(UINT, WPARAM, LPARAM, bool&) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

LRESULT CCharRainView::OnLeftButtonDown(UINT, WPARAM, LPARAM, bool&) {
    ::ShellExecuteA(m_hWnd, "open", kProductPage, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}
