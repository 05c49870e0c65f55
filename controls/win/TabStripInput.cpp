// The tab strip's mouse and keyboard: hot tracking, the close and scroll buttons (the close
// button acts only when released over it; held scroll buttons repeat on a timer), clicks on
// tabs and the arrow keys.
#include "controls/win/TabStripCtrl.h"

#include <windowsx.h>

namespace {
// Timer IDs for the held scroll buttons; OnTimer reads the direction from the ID and leaves any
// other timer to the next handler.
constexpr UINT_PTR kTimerScrollLeft = 16;
constexpr UINT_PTR kTimerScrollRight = 32;

// GET_X_LPARAM and GET_Y_LPARAM sign-extend each coordinate, so points left of or above the strip
// come out negative rather than as large values. Such points can arrive while the mouse is
// captured.
POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}
} // namespace

// Maps a point to the button under it from the hit-test flags. Any other point counts as kPartTabs
// inside the client rectangle and kPartNone outside it, which matters while capture delivers
// points from off the strip.
TabPart CTabStripCtrl::PartAt(POINT pt) const {
    unsigned flags = 0;
    HitTestTabs(m_layout, pt.x, pt.y, &flags);
    switch (flags) {
    case kTabHitClose:
        return kPartClose;
    case kTabHitScrollRight:
        return kPartScrollRight;
    case kTabHitScrollLeft:
        return kPartScrollLeft;
    default: {
        RECT client = GetClientRect();
        return ::PtInRect(&client, pt) ? kPartTabs : kPartNone;
    }
    }
}

// Repaints only the rectangle of a button, without erasing. kPartNone and kPartTabs have no
// rectangle and are ignored, so callers may pass any part.
void CTabStripCtrl::InvalidatePart(TabPart part) {
    const LayoutRect* rc = nullptr;
    switch (part) {
    case kPartClose:
        rc = &m_layout.closeButton;
        break;
    case kPartScrollRight:
        rc = &m_layout.scrollRightButton;
        break;
    case kPartScrollLeft:
        rc = &m_layout.scrollLeftButton;
        break;
    default:
        return;
    }
    RECT r = ToRect(*rc);
    ::InvalidateRect(m_hWnd, &r, FALSE);
}

// Each mouse message is first relayed to the tool tip control, which needs them to show and hide
// tips. Moves and the listed clicks then go to the helpers; the other mouse messages are left
// unhandled.
LRESULT CTabStripCtrl::OnRelayMouse(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (m_tips) {
        MSG relay = {m_hWnd, msg, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        ::SendMessageA(m_tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
    const POINT pt = PointOf(lParam);
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(pt);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(pt);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONUP:
        OnOtherClick(msg, pt);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

void CTabStripCtrl::OnMouseMove(POINT pt) {
    // Bit 0 records that a WM_MOUSELEAVE has been requested. The request is spent when the mouse
    // leaves, and OnMouseLeave clears the bit so the next move asks again.
    if (!Field(0, 1)) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track))
            SetField(0, 1, 1);
    }
    const TabPart part = PartAt(pt);
    const TabPart oldOver = static_cast<TabPart>(Field(24, 0xF));
    const TabPart oldHot = static_cast<TabPart>(Field(16, 0xF));
    SetField(24, 0xF, part);
    // Only the buttons light up; a pressed button stays the only hot one while held.
    const unsigned pressed = Field(20, 0xF);
    // Example: with the close button pressed (1) and the mouse over the right scroll button (2),
    // pressed differs from part, so no part is hot. Back over the close button, it is hot again.
    const TabPart hot = (part == kPartTabs || (pressed && pressed != static_cast<unsigned>(part)))
                            ? kPartNone
                            : part;
    SetField(16, 0xF, hot);
    // Both the old and new parts are repainted, so the old button loses its edge and the new one
    // gains it; InvalidatePart skips the non-button parts.
    if (oldHot != hot || oldOver != part) {
        InvalidatePart(oldHot);
        InvalidatePart(hot);
        InvalidatePart(oldOver);
        InvalidatePart(part);
    }
    // Tab hot tracking is separate: m_hot is the tab under the mouse, or -1 over buttons or empty
    // space, and a change repaints the whole strip.
    if (GetStyle() & kTabHotTrack) {
        const int item = part == kPartTabs ? HitTest(pt) : -1;
        if (item != m_hot) {
            m_hot = item;
            Invalidate(false);
        }
    }
}

// The tracking bit is cleared so OnMouseMove asks again. The pressed part (bits 20-23) is kept,
// because a held button ends in OnLButtonUp or OnCaptureChanged.
LRESULT CTabStripCtrl::OnMouseLeave(UINT, WPARAM, LPARAM, bool&) {
    SetField(0, 1, 0);
    SetField(16, 0xF, 0);
    SetField(24, 0xF, 0);
    m_hot = -1;
    Invalidate(false);
    return 0;
}

// UpdateLayout runs after the offset changes so the layout follows it before the repaint.
void CTabStripCtrl::ScrollStep(bool toRight) {
    m_layout.scrollOffset = ScrollOffsetStep(m_layout, m_metrics, toRight);
    UpdateLayout();
    Invalidate(false);
}

// Buttons take capture so the release is seen even off the strip. A scroll button steps once at
// once and then repeats on a timer, but only while its direction can scroll (bits 1 and 2).
// Anywhere else the parent gets NM_CLICK first, and a zero reply over a tab focuses the strip and
// selects that tab.
void CTabStripCtrl::OnLButtonDown(POINT pt) {
    const TabPart part = PartAt(pt);
    if (part == kPartClose || part == kPartScrollRight || part == kPartScrollLeft) {
        SetField(20, 0xF, part);
        SetField(24, 0xF, part);
        ::SetCapture(m_hWnd);
        if (part == kPartScrollRight && Field(2, 1)) {
            ScrollStep(true);
            ::SetTimer(m_hWnd, kTimerScrollRight, RepeatInterval(), nullptr);
        } else if (part == kPartScrollLeft && Field(1, 1)) {
            ScrollStep(false);
            ::SetTimer(m_hWnd, kTimerScrollLeft, RepeatInterval(), nullptr);
        }
        InvalidatePart(part);
        return;
    }
    const int item = HitTest(pt);
    if (Notify(kTabNotifyClick, item, pt) == 0 && item >= 0) {
        ::SetFocus(m_hWnd);
        SetCurSel(item, true);
    }
}

// Each tick first checks that the button is still pressed and its direction can still scroll; if
// not, the timer stops and the button is repainted. While the button is held with the mouse off
// it, ticks do nothing, so moving back over it resumes scrolling.
LRESULT CTabStripCtrl::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != kTimerScrollLeft && wParam != kTimerScrollRight) {
        handled = false;
        return 0;
    }
    const bool toRight = wParam == kTimerScrollRight;
    const TabPart button = toRight ? kPartScrollRight : kPartScrollLeft;
    const bool held = Field(20, 0xF) == static_cast<unsigned>(button);
    const bool possible = Field(toRight ? 2 : 1, 1) != 0;
    if (!held || !possible) {
        ::KillTimer(m_hWnd, wParam);
        InvalidatePart(button);
        return 0;
    }
    if (Field(24, 0xF) == static_cast<unsigned>(button)) {
        ScrollStep(toRight);
        // The timer stops right after the step that reaches the end, rather than on the next tick.
        if (!Field(toRight ? 2 : 1, 1)) {
            ::KillTimer(m_hWnd, wParam);
            InvalidatePart(button);
        }
    }
    return 0;
}

// Without capture no button was pressed, since a tab click never captures. The pressed part is
// read before ReleaseCapture, because releasing sends WM_CAPTURECHANGED, which clears it.
void CTabStripCtrl::OnLButtonUp(POINT pt) {
    if (::GetCapture() != m_hWnd)
        return;
    const unsigned pressed = Field(20, 0xF);
    const bool overClose = PartAt(pt) == kPartClose;
    ::ReleaseCapture();
    SetField(20, 0xF, 0);
    // Close is sent only when both the press and the release were on the close button, with the
    // selected tab as the item; sliding off before releasing cancels it.
    if (pressed == kPartClose && overClose)
        Notify(kTabNotifyClose, m_selected, pt);
    Invalidate(false);
}

// Clears the pressed part whenever capture ends, whether by ReleaseCapture in OnLButtonUp or by
// another window taking it, so no button stays drawn sunk.
LRESULT CTabStripCtrl::OnCaptureChanged(UINT, WPARAM, LPARAM, bool&) {
    const TabPart pressed = static_cast<TabPart>(Field(20, 0xF));
    SetField(20, 0xF, 0);
    InvalidatePart(pressed);
    return 0;
}

// item is -1 off the tabs. Double clicks are only reported, and a right press selects the tab when
// the parent replies zero.
void CTabStripCtrl::OnOtherClick(UINT msg, POINT pt) {
    const int item = HitTest(pt);
    switch (msg) {
    case WM_LBUTTONDBLCLK:
        Notify(kTabNotifyDblClick, item, pt);
        break;
    case WM_RBUTTONDOWN:
        if (Notify(kTabNotifyRClick, item, pt) == 0 && item >= 0)
            SetCurSel(item, true);
        break;
    case WM_RBUTTONDBLCLK:
        Notify(kTabNotifyRDblClick, item, pt);
        break;
    case WM_MBUTTONUP:
        // A middle click closes the tab under the mouse, as the close button does the
        // selected one.
        if (item >= 0)
            Notify(kTabNotifyClose, item, pt);
        break;
    default:
        break;
    }
}

// Left and Right move the selection one tab and stop at the ends without wrapping. With no
// selection (-1), Right selects tab 0 and Left does nothing; other keys go unhandled.
LRESULT CTabStripCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam == VK_LEFT) {
        if (m_selected > 0)
            SetCurSel(m_selected - 1, true);
    } else if (wParam == VK_RIGHT) {
        if (m_selected + 1 < GetItemCount())
            SetCurSel(m_selected + 1, true);
    } else {
        handled = false;
    }
    return 0;
}

// Adds DLGC_WANTARROWS to the default reply so a dialog passes the arrow keys to the strip instead
// of using them to move focus.
LRESULT CTabStripCtrl::OnGetDlgCode(UINT, WPARAM, LPARAM, bool&) {
    return DefWindowProc() | DLGC_WANTARROWS;
}
