/*
 * Resizes dialog controls by anchors. Init records the parent's client and window sizes, Add
 * records each control's starting rectangle, and Apply recomputes every rectangle through
 * AnchorRect from those starting values, so repeated resizes do not accumulate rounding.
 * OnGetMinMaxInfo feeds the recorded window size back as the minimum tracking size.
 */
#include "framework/win/AnchorLayout.h"

#include "framework/win/Window.h"

namespace {
// One axis: the two edges of the control for the parent's new extent.
void AnchorAxis(LONG& low, LONG& high, LONG initialExtent, LONG extent, bool toLow, bool toHigh) {
    // Positive when the parent grew, negative when it shrank.
    LONG delta = extent - initialExtent;
    if (toLow && toHigh) {
        // Anchored to both edges, only the far edge moves, so the control stretches.
        high += delta;
    } else if (toHigh) {
        low += delta;
        high += delta;
    } else if (!toLow) {
        low += delta / 2;
        high += delta / 2;
    }
    // When shrinking a stretched control past its size, the control stays empty rather than
    // inverted.
    if (high < low)
        high = low;
}
} // namespace

RECT AnchorRect(const RECT& initial, SIZE initialClient, SIZE client, unsigned anchors) {
    RECT rc = initial;
    AnchorAxis(rc.left, rc.right, initialClient.cx, client.cx, (anchors & AnchorLeft) != 0,
               (anchors & AnchorRight) != 0);
    AnchorAxis(rc.top, rc.bottom, initialClient.cy, client.cy, (anchors & AnchorTop) != 0,
               (anchors & AnchorBottom) != 0);
    return rc;
}

// Clears earlier items, so controls must be added again after a second Init.
void CAnchorLayout::Init(HWND parent) {
    m_parent = parent;
    m_items.clear();
    RECT client = CWindow(parent).GetClientRect();
    m_initialClient = {client.right - client.left, client.bottom - client.top};
    RECT window = CWindow(parent).GetWindowRect();
    // The minimum is the whole window size, frame included, as MINMAXINFO expects.
    m_minWindow = {window.right - window.left, window.bottom - window.top};
}

bool CAnchorLayout::Add(int id, unsigned anchors) {
    HWND control = ::GetDlgItem(m_parent, id);
    if (!control)
        return false;
    // Stored in parent client coordinates, measured against m_initialClient.
    m_items.push_back(Item{id, anchors, CWindow(control).GetRectInParent()});
    return true;
}

void CAnchorLayout::Apply() const {
    if (!m_parent || m_items.empty())
        return;
    RECT client = CWindow(m_parent).GetClientRect();
    SIZE size = {client.right - client.left, client.bottom - client.top};
    // Batches the moves so the controls are repositioned together. A null handle falls back to one
    // SetWindowPos per control.
    HDWP defer = ::BeginDeferWindowPos(static_cast<int>(m_items.size()));
    for (const Item& item : m_items) {
        // Looked up again by id, so a control destroyed since Add is skipped.
        HWND control = ::GetDlgItem(m_parent, item.id);
        if (!control)
            continue;
        RECT rc = AnchorRect(item.initial, m_initialClient, size, item.anchors);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        // DeferWindowPos can return null, and from then on the remaining controls are moved
        // directly.
        if (defer)
            defer = ::DeferWindowPos(defer, control, nullptr, rc.left, rc.top, rc.right - rc.left,
                                     rc.bottom - rc.top, flags);
        else
            ::SetWindowPos(control, nullptr, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, flags);
    }
    if (defer)
        ::EndDeferWindowPos(defer);
    ::InvalidateRect(m_parent, nullptr, TRUE);
}

// Only the minimum tracking size is set; the maximum stays as the system gave it.
void CAnchorLayout::OnGetMinMaxInfo(MINMAXINFO* info) const {
    if (!info || !m_parent)
        return;
    info->ptMinTrackSize.x = m_minWindow.cx;
    info->ptMinTrackSize.y = m_minWindow.cy;
}
