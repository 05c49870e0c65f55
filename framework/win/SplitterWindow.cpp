/*
 * Lays two child panes out on either side of a draggable bar, or shows one of them alone. The
 * stored position m_pos together with m_chosenExtent (the extent it was chosen for) is the only
 * layout state. CurrentPos derives the live position from them on every layout, paint and hit
 * test, so resizing never rewrites the choice. A change of panes, orientation, metrics or position
 * re-runs UpdateLayout. Mouse handling turns drags into new choices through ChoosePos, and pane
 * messages are forwarded to the parent or reflected.
 */
#include "framework/win/SplitterWindow.h"

#include <windowsx.h>

CSplitterWindow::CSplitterWindow(SplitOrientation orientation) : m_orientation(orientation) {
    // The defaults are a 4-pixel bar and at least 20 pixels for each pane.
    m_metrics.barWidth = 4;
    m_metrics.minFirst = 20;
    m_metrics.minSecond = 20;
}

HWND CSplitterWindow::Create(HWND parent, UINT id) {
    // This placeholder size lasts only until the parent moves the splitter, which then goes
    // through OnSize.
    RECT rc = {0, 0, 100, 100};
    return CWindowImpl::Create(parent, rc, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, id);
}

void CSplitterWindow::SetPanes(HWND first, HWND second) {
    m_first = first;
    m_second = second;
    UpdateLayout();
}

void CSplitterWindow::SetOrientation(SplitOrientation orientation) {
    m_orientation = orientation;
    UpdateLayout();
}

void CSplitterWindow::SetMetrics(const SplitterMetrics& metrics) {
    m_metrics = metrics;
    UpdateLayout();
}

CPaneRect CSplitterWindow::Area() const {
    RECT rc = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    return CPaneRect{rc.left, rc.top, rc.right, rc.bottom};
}

void CSplitterWindow::ChoosePos(int pos) {
    int extent = SplitExtent(Area(), m_orientation);
    // With no size yet, the position is kept unclamped and is clamped later, in CurrentPos.
    m_pos = extent > 0 ? ClampSplitterPos(pos, extent, m_metrics) : pos;
    m_chosenExtent = extent;
}

void CSplitterWindow::SetSplitterPos(int pos) {
    ChoosePos(pos);
    UpdateLayout();
}

int CSplitterWindow::CurrentPos() const {
    int extent = SplitExtent(Area(), m_orientation);
    if (extent <= 0)
        return m_pos;
    if (!m_proportional)
        return ClampSplitterPos(m_pos, extent, m_metrics);
    // The proportional mode scales the last choice from the extent it was chosen for to the
    // current extent. The fixed mode only clamps the stored pixels.
    return ProportionalSplitterPos(m_pos, m_chosenExtent, extent, m_metrics);
}

int CSplitterWindow::GetSplitterPos() const {
    return CurrentPos();
}

void CSplitterWindow::SetProportional(bool proportional) {
    if (proportional == m_proportional)
        return;
    // The position shown now is the one the share is taken from.
    ChoosePos(CurrentPos());
    m_proportional = proportional;
}

void CSplitterWindow::SetSinglePane(int pane) {
    m_singlePane = (pane == 0 || pane == 1) ? pane : kBothPanes;
    UpdateLayout();
}

SplitRects CSplitterWindow::CurrentRects() const {
    return SplitPaneRects(Area(), m_orientation, CurrentPos(), m_metrics);
}

void CSplitterWindow::UpdateLayout() {
    if (!m_hWnd)
        return;
    CPaneRect area = Area();
    auto place = [](HWND pane, const CPaneRect& r, bool show) {
        if (!pane)
            return;
        if (show)
            ::SetWindowPos(pane, nullptr, r.left, r.top, r.Width(), r.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            ::ShowWindow(pane, SW_HIDE);
    };
    // The first pane fills the window when it is asked for alone or when there is no second pane.
    // Otherwise the second pane fills it when asked for or when there is no first pane.
    if (m_singlePane == 0 || (m_singlePane == kBothPanes && !m_second)) {
        place(m_first, area, true);
        place(m_second, area, false);
    } else if (m_singlePane == 1 || !m_first) {
        place(m_second, area, true);
        place(m_first, area, false);
    } else {
        SplitRects r = CurrentRects();
        place(m_first, r.first, true);
        place(m_second, r.second, true);
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CSplitterWindow::OnBar(POINT pt) const {
    // There is no bar to hit unless both panes are shown.
    if (m_singlePane != kBothPanes || !m_first || !m_second)
        return false;
    SplitRects r = CurrentRects();
    // The bar rectangle is half-open: the right and bottom edges are not on the bar.
    return pt.x >= r.bar.left && pt.x < r.bar.right && pt.y >= r.bar.top && pt.y < r.bar.bottom;
}

int CSplitterWindow::Along(POINT pt) const {
    return m_orientation == SplitOrientation::LeftRight ? pt.x : pt.y;
}

LRESULT CSplitterWindow::OnSize(UINT, WPARAM, LPARAM, bool&) {
    // A position chosen before the window had a size is the share of the first real size.
    if (m_chosenExtent <= 0)
        m_chosenExtent = SplitExtent(Area(), m_orientation);
    UpdateLayout();
    return 0;
}

LRESULT CSplitterWindow::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_singlePane == kBothPanes && m_first && m_second) {
        SplitRects r = CurrentRects();
        RECT bar = {r.bar.left, r.bar.top, r.bar.right, r.bar.bottom};
        DrawSplitterBar(dc, bar);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

void CSplitterWindow::DrawSplitterBar(HDC dc, const RECT& bar) {
    ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_3DFACE));
}

LRESULT CSplitterWindow::OnSetCursor(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // The cursor is set only over the bar in the splitter's own client area. Otherwise
    // handled=false leaves the cursor to default processing, so a pane's own cursor is not
    // overridden.
    if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT && OnBar(pt)) {
        ::SetCursor(::LoadCursorA(
            nullptr, m_orientation == SplitOrientation::LeftRight ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    handled = false;
    return 0;
}

LRESULT CSplitterWindow::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&) {
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (OnBar(pt)) {
        m_dragging = true;
        // Keeps the spot where the bar was grabbed. For example, a press at x=203 on a bar at 200
        // gives an offset of 3, so the bar does not jump to the pointer.
        m_grabOffset = Along(pt) - CurrentPos();
        ::SetCapture(m_hWnd);
    }
    return 0;
}

LRESULT CSplitterWindow::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool&) {
    if (m_dragging) {
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int pos =
            DragSplitterPos(Along(pt), m_grabOffset, SplitExtent(Area(), m_orientation), m_metrics);
        // The layout is redone only when the position actually changes.
        if (pos != CurrentPos()) {
            ChoosePos(pos);
            UpdateLayout();
        }
    }
    return 0;
}

LRESULT CSplitterWindow::OnLButtonUp(UINT, WPARAM, LPARAM, bool&) {
    if (m_dragging) {
        m_dragging = false;
        ::ReleaseCapture();
    }
    return 0;
}

LRESULT CSplitterWindow::OnCaptureChanged(UINT, WPARAM, LPARAM, bool&) {
    // Losing capture (for example to another window) ends a drag even without a button release.
    m_dragging = false;
    return 0;
}

LRESULT CSplitterWindow::OnForward(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    // The panes' notifications and commands belong to whoever owns the layout.
    return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
}

LRESULT CSplitterWindow::OnReflectOrForward(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    // The pane's own message goes back to the pane first, and up to the parent only if the pane
    // does not take it.
    return ReflectOrForward(m_hWnd, msg, wParam, lParam);
}
