/*
 * Hosts one tab strip and keeps the view of the selected tab in the rest of the client area. On
 * creation it makes the image list and the strip and sizes the strip's band from the strip's font.
 * Every size, setting or view change places the strip and the active view together in one deferred
 * move. The strip's selection notifications drive the switch: the new tab's view is shown and
 * focused, and the old one is hidden. Focus and keyboard messages go to the active view; when
 * forwarding is on, unanswered notifications and commands go to the parent.
 */
#include "controls/win/TabbedWindow.h"

#include "controls/TabLayout.h"
#include "framework/win/Gdi.h"

CTabbedWindow::CTabbedWindow(std::unique_ptr<CTabStripCtrl> strip, DWORD stripStyle,
                             bool forwardUnhandled)
    : m_strip(std::move(strip)), m_stripStyle(stripStyle), m_forwardUnhandled(forwardUnhandled) {}

CTabbedWindow::~CTabbedWindow() {
    if (m_images)
        ImageList_Destroy(m_images);
}

// The image list is made before the strip so it can be handed over at once. The strip starts with
// an empty rectangle, and UpdateLayout places it later. The height is computed after Create
// because it reads the strip's font through the strip's DC.
LRESULT CTabbedWindow::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    m_images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    RECT none = {0, 0, 0, 0};
    m_strip->Create(m_hWnd, none, nullptr,
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | m_stripStyle, 0, 1);
    m_strip->SetImageList(m_images);
    m_tabAreaHeight = ComputeTabAreaHeight();
    return 0;
}

// The list is freed and nulled here, so the destructor does not free it a second time. The strip's
// handle to the list is cleared too, because the strip does not own it. handled=false lets default
// processing continue.
LRESULT CTabbedWindow::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    if (m_images)
        ImageList_Destroy(m_images);
    m_images = nullptr;
    m_strip->SetImageList(nullptr);
    handled = false;
    return 0;
}

// Uses the ascent of the strip's font, or with no font the absolute value of the icon-title font's
// height, and passes it to TabAreaHeight.
int CTabbedWindow::ComputeTabAreaHeight() const {
    HFONT font = m_strip->GetNormalFont();
    int ascent = 0;
    if (font) {
        CClientDC dc(m_strip->m_hWnd);
        CSelectObject select(dc, font);
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(dc, &metrics);
        ascent = metrics.tmAscent;
    } else {
        LOGFONTA icon = {};
        ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0);
        ascent = icon.lfHeight < 0 ? -icon.lfHeight : icon.lfHeight;
    }
    return TabAreaHeight(ascent);
}

// An unchanged height returns early, avoiding a relayout and repaint.
void CTabbedWindow::SetTabAreaHeight(int height) {
    if (height == m_tabAreaHeight)
        return;
    m_tabAreaHeight = height;
    UpdateLayout();
    Invalidate();
}

// The strip takes m_tabAreaHeight at the top or bottom edge, clamped to the client area, and the
// view gets the rest. Example: a 100-pixel client with height 24 and tabs at the bottom puts the
// strip at 76-100 and the view at 0-76. Both moves go in one batch; if a deferral fails, the batch
// is dropped. The strip then lays out its tabs for its new size.
void CTabbedWindow::UpdateLayout() {
    if (!m_hWnd)
        return;
    RECT client = GetClientRect();
    RECT strip = client, view = client;
    if (m_stripStyle & kTabsAtBottom) {
        strip.top = std::max(client.top, client.bottom - m_tabAreaHeight);
        view.bottom = strip.top;
    } else {
        strip.bottom = std::min(client.bottom, client.top + m_tabAreaHeight);
        view.top = strip.bottom;
    }
    HDWP batch = ::BeginDeferWindowPos(2);
    if (batch)
        batch = ::DeferWindowPos(batch, m_strip->m_hWnd, nullptr, strip.left, strip.top,
                                 strip.right - strip.left, strip.bottom - strip.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    // SWP_SHOWWINDOW makes a newly active view visible in the same move.
    if (batch && m_activeView)
        batch = ::DeferWindowPos(batch, m_activeView, nullptr, view.left, view.top,
                                 view.right - view.left, view.bottom - view.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (batch)
        ::EndDeferWindowPos(batch);
    m_strip->UpdateLayout();
}

// Commands from the views go up to the parent only when forwarding is on; otherwise they are left
// unhandled.
LRESULT CTabbedWindow::OnCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (!m_forwardUnhandled) {
        handled = false;
        return 0;
    }
    return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
}

// An unknown index or the same view does nothing. For a tab that is not selected, only the stored
// handle changes. For the selected tab, the new view becomes active and is placed and shown, and
// the old one is hidden.
void CTabbedWindow::SetTabView(int index, HWND view) {
    CTabItem* item = m_strip->GetItem(index);
    if (!item || item->view == view)
        return;
    const HWND old = item->view;
    item->view = view;
    if (index != m_strip->GetCurSel())
        return;
    m_activeView = view;
    UpdateLayout();
    if (old && old != view && ::IsWindow(old))
        ::ShowWindow(old, SW_HIDE);
}

// Layout is skipped while minimized.
LRESULT CTabbedWindow::OnSize(UINT, WPARAM wParam, LPARAM, bool&) {
    if (wParam != SIZE_MINIMIZED)
        UpdateLayout();
    return 0;
}

// Focus passes on to the active view, so the tabbed window itself keeps it only while it has no
// view.
LRESULT CTabbedWindow::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    if (m_activeView)
        ::SetFocus(m_activeView);
    return 0;
}

// Keyboard messages are sent on to the active view, and its reply is returned; with no view they
// are left unhandled.
LRESULT CTabbedWindow::OnKeyboard(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (!m_activeView) {
        handled = false;
        return 0;
    }
    return ::SendMessageA(m_activeView, msg, wParam, lParam);
}

// The strip gets the setting change first, and then the band height is recomputed from the strip's
// font.
LRESULT CTabbedWindow::OnSettingChange(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    ::SendMessageA(m_strip->m_hWnd, msg, wParam, lParam);
    SetTabAreaHeight(ComputeTabAreaHeight());
    return 0;
}

// Only the strip's own notifications are answered here. Others go to the parent when forwarding is
// on and otherwise stay unhandled.
LRESULT CTabbedWindow::OnNotify(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != m_strip->m_hWnd) {
        if (m_forwardUnhandled && header)
            return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
        handled = false;
        return 0;
    }
    switch (static_cast<int>(header->code)) {
    case kTabNotifySelChange: {
        const auto* change = reinterpret_cast<const NMTABSELCHANGE*>(lParam);
        const CTabItem* item = m_strip->GetItem(change->newItem);
        HWND view = item ? item->view : nullptr;
        if (view != m_activeView) {
            HWND old = m_activeView;
            m_activeView = view;
            UpdateLayout();
            if (old && ::IsWindow(old))
                ::ShowWindow(old, SW_HIDE);
            if (view)
                ::SetFocus(view);
        }
        // The owner may follow the change too (a caption, a command state).
        if (m_forwardUnhandled)
            ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
        return 0;
    }
    // Selection changes and deletions are always allowed by replying zero, and they are not
    // forwarded even when forwarding is on.
    case kTabNotifySelChanging:
    case kTabNotifyDeleting:
        return 0; // allowed
    default:
        if (m_forwardUnhandled)
            return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
        handled = false;
        return 0;
    }
}
