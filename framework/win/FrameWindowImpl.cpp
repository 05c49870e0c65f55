/*
 * Builds and lays out a frame's children. UpdateLayout makes the shown rebar and status bar resize
 * to the frame, measures their heights and gives the view window what FrameViewRect leaves between
 * them. Layout runs on WM_SIZE, on rebar height changes and when a band is shown or hidden. Of the
 * accelerator helpers, one translates keys and the other only looks up the command. The activation
 * handlers remember the focused child when the frame is deactivated and give it the focus back on
 * reactivation.
 */
#include "framework/win/FrameWindowImpl.h"

#include "framework/SplitterGeometry.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

HWND CFrameWindowImpl::CreateSimpleReBar(UINT id) {
    m_hWndReBar = ::CreateWindowExA(
        WS_EX_TOOLWINDOW, REBARCLASSNAMEA, nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
            RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER | CCS_TOP,
        0, 0, 100, 100, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
        ::GetModuleHandleA(nullptr), nullptr);
    if (m_hWndReBar) {
        // An empty REBARINFO (no mask) is sent, so the rebar gets no image list.
        REBARINFO info = {};
        info.cbSize = sizeof(info);
        ::SendMessageA(m_hWndReBar, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    return m_hWndReBar;
}

bool CFrameWindowImpl::AddReBarBand(HWND child, bool newRow, bool fullWidth) {
    if (!m_hWndReBar || !child)
        return false;
    RECT rc = {};
    ::GetWindowRect(child, &rc);
    SIZE ideal = {rc.right - rc.left, rc.bottom - rc.top};
    // A toolbar knows its own size better than its window does.
    char cls[32] = {};
    ::GetClassNameA(child, cls, sizeof(cls));
    // A child counts as a toolbar by its class name or by reporting buttons; TB_GETMAXSIZE then
    // gives the width of all its buttons, and the taller of the two heights is kept.
    if (lstrcmpiA(cls, TOOLBARCLASSNAMEA) == 0 || ::SendMessageA(child, TB_BUTTONCOUNT, 0, 0) > 0) {
        SIZE size = {};
        if (::SendMessageA(child, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size))) {
            ideal.cx = size.cx;
            ideal.cy = std::max(size.cy, ideal.cy);
        }
    }
    REBARBANDINFOA band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_IDEALSIZE | RBBIM_SIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS | (newRow ? RBBS_BREAK : 0);
    band.hwndChild = child;
    // A full-width band has no minimum width and asks for 10000 pixels, which the rebar trims to
    // the row; otherwise a 240-pixel toolbar gets a 260-pixel band.
    band.cxMinChild = fullWidth ? 0 : ideal.cx;
    band.cyMinChild = ideal.cy;
    band.cxIdeal = ideal.cx;
    band.cx = fullWidth ? 10000 : ideal.cx + 20;
    // Index -1 appends the band after the existing ones.
    return ::SendMessageA(m_hWndReBar, RB_INSERTBANDA, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(&band)) != 0;
}

// A linear search by child handle; -1 when there is no rebar or no band holds the child.
int CFrameWindowImpl::BandIndex(HWND child) const {
    if (!m_hWndReBar)
        return -1;
    int count = static_cast<int>(::SendMessageA(m_hWndReBar, RB_GETBANDCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (::SendMessageA(m_hWndReBar, RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&band)) &&
            band.hwndChild == child)
            return i;
    }
    return -1;
}

void CFrameWindowImpl::ShowReBarBand(HWND child, bool show) {
    int index = BandIndex(child);
    if (index >= 0) {
        ::SendMessageA(m_hWndReBar, RB_SHOWBAND, index, show ? TRUE : FALSE);
        UpdateLayout();
    }
}

namespace {
// A bar shown in its own right: the frame may itself still be hidden (laid out before its
// first show), which IsWindowVisible would count against the bar.
bool IsBarShown(HWND bar) {
    return bar && (::GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) != 0;
}
} // namespace

void CFrameWindowImpl::UpdateLayout() {
    if (!m_hWnd)
        return;
    RECT client = GetClientRect();
    int top = 0;
    if (IsBarShown(m_hWndReBar)) {
        // Bars size themselves to their parent's width on WM_SIZE.
        ::SendMessageA(m_hWndReBar, WM_SIZE, 0, 0);
        RECT rc = {};
        ::GetWindowRect(m_hWndReBar, &rc);
        // The window rectangle is used, so borders count; a hidden bar leaves 0.
        top = rc.bottom - rc.top;
    }
    int bottom = 0;
    if (IsBarShown(m_hWndStatusBar)) {
        ::SendMessageA(m_hWndStatusBar, WM_SIZE, 0, 0);
        RECT rc = {};
        ::GetWindowRect(m_hWndStatusBar, &rc);
        bottom = rc.bottom - rc.top;
    }
    CPaneRect view =
        FrameViewRect(CPaneRect{client.left, client.top, client.right, client.bottom}, top, bottom);
    if (m_hWndClient)
        ::SetWindowPos(m_hWndClient, nullptr, view.left, view.top, view.Width(), view.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CFrameWindowImpl::TranslateAccelerators(MSG* msg) {
    // True means TranslateAcceleratorA turned the key into a command, and the caller must not
    // dispatch the message again.
    if (!m_hAccel || !m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    return ::TranslateAcceleratorA(m_hWnd, m_hAccel, msg) != 0;
}

int CFrameWindowImpl::AcceleratorCommand(const MSG& msg) const {
    if (!m_hAccel || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN))
        return 0;
    // Called once with no buffer to get the count, then again to copy the entries.
    const int count = ::CopyAcceleratorTableA(m_hAccel, nullptr, 0);
    if (count <= 0)
        return 0;
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    ::CopyAcceleratorTableA(m_hAccel, entries.data(), count);
    // A negative GetKeyState value means the key is down.
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    for (const ACCEL& entry : entries) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != msg.wParam)
            continue;
        // Every modifier must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        if (((entry.fVirt & FSHIFT) != 0) == shift && ((entry.fVirt & FCONTROL) != 0) == ctrl &&
            ((entry.fVirt & FALT) != 0) == alt)
            return entry.cmd;
    }
    return 0;
}

LRESULT CFrameWindowImpl::OnSize(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A minimised frame is not laid out, so its children keep their sizes for the restore.
    if (wParam != SIZE_MINIMIZED)
        UpdateLayout();
    handled = false; // derived frames may want it too
    return 0;
}

LRESULT CFrameWindowImpl::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled) {
    // The focus goes to the view only when the view is visible; otherwise default handling runs.
    if (m_hWndClient && ::IsWindowVisible(m_hWndClient))
        ::SetFocus(m_hWndClient);
    else
        handled = false;
    return 0;
}

LRESULT CFrameWindowImpl::OnActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        // A focus outside this frame leaves the previous record unchanged.
        if (focus && ::IsChild(m_hWnd, focus))
            m_focusWhenLeft = focus;
        return 0;
    }
    // Minimised, the default keeps the focus off the children.
    const HWND focus = m_focusWhenLeft;
    // The remembered window must still exist, belong to the frame, and be visible and enabled;
    // otherwise default handling runs.
    if (HIWORD(wParam) || !focus || !::IsWindow(focus) || !::IsChild(m_hWnd, focus) ||
        !::IsWindowVisible(focus) || !::IsWindowEnabled(focus))
        return 0;
    ::SetFocus(focus);
    handled = true; // the default would put the focus on the frame, and so on its view window
    return 0;
}

LRESULT CFrameWindowImpl::OnReBarHeight(UINT, WPARAM, LPARAM lParam, bool& handled) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only height changes of this frame's own rebar are handled here; any other WM_NOTIFY passes
    // on.
    if (header && m_hWndReBar && header->hwndFrom == m_hWndReBar &&
        header->code == RBN_HEIGHTCHANGE) {
        UpdateLayout();
        return 0;
    }
    handled = false;
    return 0;
}
