/*
 * Paints a segmented progress bar through an off-screen bitmap that is copied to the window in one
 * step. The position is clamped to the range and stored; setting it invalidates the window, and
 * WM_PAINT then draws. UpdateLayout turns the client width into a segment width, and OnSize drops
 * the buffer and the stored client rectangle so the next layout and paint use the new size.
 */
#include "controls/win/SegmentProgressCtrl.h"

#include "controls/SegmentGeometry.h"
#include "framework/win/Gdi.h"

namespace {

// The brush lives only for this call; CBrushHandle releases it when the helper returns.
void FillRect(HDC dc, const RECT& rect, COLORREF color) {
    CBrushHandle brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush.Get());
}

void FrameRect(HDC dc, const RECT& rect, COLORREF color) {
    CBrushHandle brush(::CreateSolidBrush(color));
    ::FrameRect(dc, &rect, brush.Get());
}

} // namespace

// A segment count of zero or below becomes 1, so the segment width is never computed for zero
// segments.
CSegmentProgressCtrl::CSegmentProgressCtrl(int position, int segments)
    : m_segments(segments > 0 ? segments : 1), m_position(position) {}

void CSegmentProgressCtrl::UpdateLayout() {
    // The client rectangle is read only while its width is zero; OnSize zeroes it to force a fresh
    // read.
    if (m_client.right == m_client.left && m_hWnd)
        ::GetClientRect(m_hWnd, &m_client);
    m_segmentWidth = SegmentWidth(m_client.right - m_client.left, m_segments, m_gap);
    m_height = m_client.bottom - m_client.top;
}

void CSegmentProgressCtrl::StepIt() {
    SetPos(m_position + m_step);
}

void CSegmentProgressCtrl::SetPos(int position) {
    // Clamped to the range: with the default 0 to 100, SetPos(130) stores 100 and SetPos(-5)
    // stores 0. StepIt therefore stops at the maximum.
    m_position = position < m_min ? m_min : position > m_max ? m_max : position;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The buffer bitmap has the old client size, so it is released here and made again at the next
// paint.
LRESULT CSegmentProgressCtrl::OnSize(UINT, WPARAM, LPARAM, bool&) {
    m_memoryDc.Reset();
    m_bitmap.Reset();
    m_client = RECT{0, 0, 0, 0};
    UpdateLayout();
    return 0;
}

void CSegmentProgressCtrl::Draw(HDC dc) {
    FillRect(dc, m_client, ::GetSysColor(COLOR_BTNFACE));
    const CSegmentFill fill =
        ComputeSegmentFill(m_position, m_min, m_max, m_segments, m_segmentWidth);
    // A double carries the left edge, so fractional segment widths do not add up to a drift across
    // the row.
    double left = m_client.left;
    for (int i = 0; i < m_segments; ++i, left += m_segmentWidth + m_gap) {
        RECT segment = {static_cast<LONG>(left), m_client.top,
                        static_cast<LONG>(left + m_segmentWidth), m_client.bottom};
        const bool full = i <= fill.lastFull;
        FillRect(dc, segment, full ? kFullColor : kEmptyColor);
        FrameRect(dc, segment, kFrameColor);
        // Only the segment just after the last full one gets a strip, `partial` pixels wide, kept
        // one pixel inside the frame on each side.
        if (!full && i == fill.lastFull + 1 && fill.partial > 0) {
            RECT strip = {segment.left + 1, segment.top + 1,
                          static_cast<LONG>(segment.left + 1 + fill.partial), segment.bottom - 1};
            if (strip.right > segment.right - 1)
                strip.right = segment.right - 1;
            FillRect(dc, strip, kFullColor);
        }
    }
}

LRESULT CSegmentProgressCtrl::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    CPaintDC dc(m_hWnd);
    if (m_client.right == m_client.left)
        UpdateLayout();
    const int width = m_client.right - m_client.left;
    if (width <= 0 || m_height <= 0)
        return 0;
    // The DC and the bitmap are made together, once per size.
    if (!m_memoryDc) {
        m_memoryDc.Reset(::CreateCompatibleDC(dc));
        m_bitmap.Reset(::CreateCompatibleBitmap(dc, width, m_height));
    }
    // If the buffer could not be made, the bar is drawn straight onto the window instead.
    if (!m_memoryDc || !m_bitmap) {
        Draw(dc);
        return 0;
    }
    CSelectObject select(m_memoryDc.Get(), m_bitmap.Get());
    Draw(m_memoryDc.Get());
    ::BitBlt(dc, 0, 0, width, m_height, m_memoryDc.Get(), 0, 0, SRCCOPY);
    return 0;
}
