/*
 * A child window that draws a title strip across its top and places one client window below it. It
 * can add a small toolbar holding a close button at the strip's right. Layout runs on each size
 * change: the close button goes into the title strip, and the client gets the area that
 * SplitPaneTitle leaves below it. A click on the close button becomes a WM_COMMAND of
 * kCloseCommand sent to the container's parent. OnForward and OnReflectOrForward pass other
 * messages on to the container's parent.
 */
#include "framework/win/PaneContainer.h"

#include "framework/SplitterGeometry.h"

namespace {
constexpr int kCloseButtonSize = 16;
constexpr int kCloseButtonMargin = 3; // from the right and around the button
constexpr int kTextInset = 4;
// Reserves the close button's 16 pixels plus its 3-pixel margin from the right, with 2 pixels to
// spare.
constexpr int kTextInsetWithClose = 21;
} // namespace

HWND CPaneContainer::Create(HWND parent, const std::string& title, UINT id) {
    m_title = title;
    RECT rc = {0, 0, 100, 100};
    return CWindowImpl::Create(parent, rc, title.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, id);
}

void CPaneContainer::SetClient(HWND client) {
    // Lays out at once, so a client set after the container already has its size is placed without
    // waiting for the next WM_SIZE.
    m_client = client;
    UpdateLayout();
}

void CPaneContainer::SetTitle(const std::string& title) {
    m_title = title;
    if (m_hWnd) {
        SetWindowText(title);
        // Only the title strip is repainted, since nothing else shows the title.
        RECT rc = TitleRect();
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    }
}

int CPaneContainer::TitleHeight() const {
    return ::GetSystemMetrics(SM_CYSMCAPTION) + 2;
}

RECT CPaneContainer::TitleRect() const {
    RECT rc = GetClientRect();
    rc.bottom = rc.top + TitleHeight();
    return rc;
}

RECT CPaneContainer::TitleTextRect(const RECT& title) const {
    RECT text = title;
    text.left += kTextInset;
    text.right -= HasCloseButton() ? kTextInsetWithClose : kTextInset;
    // On a narrow pane the rectangle becomes empty instead of inverted. For example, width 20 with
    // a close button gives left 4 and right -1, clamped to 4, so nothing is drawn.
    if (text.right < text.left)
        text.right = text.left;
    return text;
}

void CPaneContainer::UpdateLayout() {
    if (!m_hWnd)
        return;
    // The close button is placed even when there is no client yet.
    PlaceCloseButton();
    if (!m_client)
        return;
    RECT rc = GetClientRect();
    CPaneRect title, client;
    SplitPaneTitle(CPaneRect{rc.left, rc.top, rc.right, rc.bottom}, TitleHeight(), title, client);
    ::SetWindowPos(m_client, nullptr, client.left, client.top, client.Width(), client.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CPaneContainer::SetCloseButton(bool show) {
    if (!m_hWnd)
        return false;
    if (!show) {
        if (m_closeBar)
            ::DestroyWindow(m_closeBar);
        m_closeBar = nullptr;
    } else if (!m_closeBar) {
        // The toolbar class must be registered through ICC_BAR_CLASSES before the window is
        // created.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_closeBar = ::CreateWindowExA(
            0, TOOLBARCLASSNAMEA, "",
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT |
                CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
            0, 0, kCloseButtonSize, kCloseButtonSize, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseButtonBarId)),
            ::GetModuleHandleA(nullptr), nullptr);
        if (!m_closeBar)
            return false;
        ::SendMessageA(m_closeBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        ::SendMessageA(m_closeBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = kCloseCommand;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON;
        button.iString = -1;
        ::SendMessageA(m_closeBar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
        ::SendMessageA(m_closeBar, TB_SETBUTTONSIZE, 0,
                       MAKELPARAM(kCloseButtonSize, kCloseButtonSize));
    }
    UpdateLayout();
    RECT rc = TitleRect();
    ::InvalidateRect(m_hWnd, &rc, TRUE);
    return true;
}

void CPaneContainer::PlaceCloseButton() {
    if (!m_closeBar)
        return;
    RECT title = TitleRect();
    int size = kCloseButtonSize;
    int height = title.bottom - title.top;
    // Centres the button vertically. For example, a strip 20 high gives top = 2; a strip lower
    // than 16 puts the button at the top.
    int top = title.top + (height > size ? (height - size) / 2 : 0);
    ::SetWindowPos(m_closeBar, HWND_TOP, title.right - kCloseButtonMargin - size, top, size, size,
                   SWP_NOACTIVATE);
}

LRESULT CPaneContainer::OnSize(UINT, WPARAM, LPARAM, bool&) {
    UpdateLayout();
    return 0;
}

LRESULT CPaneContainer::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    DrawTitle(dc, TitleRect());
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

void CPaneContainer::DrawTitle(HDC dc, const RECT& title) {
    RECT rc = title;
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_3DFACE));
    ::DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT);
    // The stock font is never deleted; the DC's previous font is put back at the end.
    HFONT old = static_cast<HFONT>(::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = TitleTextRect(title);
    ::DrawTextA(dc, m_title.c_str(), static_cast<int>(m_title.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, old);
}

LRESULT CPaneContainer::OnCloseButtonDraw(NMTBCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        // Asks for a post-paint call per item, so the cross is drawn over the face the toolbar has
        // already painted.
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT: {
        RECT rc = draw.nmcd.rc;
        if (draw.nmcd.uItemState & (CDIS_DISABLED | CDIS_GRAYED))
            return CDRF_DODEFAULT; // a disabled button shows no cross
        // A pressed button moves the cross one pixel down and to the right.
        int shift = (draw.nmcd.uItemState & CDIS_SELECTED) ? 1 : 0;
        ::InflateRect(&rc, -4, -4);
        ::OffsetRect(&rc, shift, shift);
        HPEN pen = ::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ old = ::SelectObject(draw.nmcd.hdc, pen);
        ::MoveToEx(draw.nmcd.hdc, rc.left, rc.top, nullptr);
        ::LineTo(draw.nmcd.hdc, rc.right, rc.bottom);
        ::MoveToEx(draw.nmcd.hdc, rc.right - 1, rc.top, nullptr);
        ::LineTo(draw.nmcd.hdc, rc.left - 1, rc.bottom);
        ::SelectObject(draw.nmcd.hdc, old);
        ::DeleteObject(pen);
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

LRESULT CPaneContainer::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    if (m_client)
        ::SetFocus(m_client);
    return 0;
}

LRESULT CPaneContainer::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // The toolbar is a child, so Windows destroys it with the container; only the stale handle is
    // cleared. Clearing handled lets the message go on to default processing.
    m_closeBar = nullptr; // destroyed with the container
    handled = false;
    return 0;
}

LRESULT CPaneContainer::OnCloseCommand(WORD, WORD, HWND control, bool& handled) {
    if (!m_closeBar || control != m_closeBar) {
        handled = false; // the client's own command of the same number
        return 0;
    }
    // The container is passed as lParam, so the parent can tell which pane's close button was
    // clicked.
    return ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(kCloseCommand, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CPaneContainer::OnCloseBarCustomDraw(int, NMHDR* header, bool& handled) {
    // Custom-draw notifications from other windows, such as the client's own toolbars, go on to
    // later entries.
    if (!m_closeBar || header->hwndFrom != m_closeBar) {
        handled = false;
        return 0;
    }
    return OnCloseButtonDraw(*reinterpret_cast<NMTBCUSTOMDRAW*>(header));
}

LRESULT CPaneContainer::OnForward(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    return ::SendMessageA(::GetParent(m_hWnd), msg, wParam, lParam);
}

LRESULT CPaneContainer::OnReflectOrForward(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    return ReflectOrForward(m_hWnd, msg, wParam, lParam);
}
