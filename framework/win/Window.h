#pragma once
// A non-owning window handle with the everyday calls. Copying it copies the handle only;
// destroying it leaves the window alone. Classes that own a window procedure derive from
// CWindowImpl or CDialogImpl instead.
#include <windows.h>

#include <string>

class CWindow {
public:
    HWND m_hWnd = nullptr;

    CWindow(HWND hwnd = nullptr) : m_hWnd(hwnd) {}
    CWindow& operator=(HWND hwnd) {
        m_hWnd = hwnd;
        return *this;
    }
    operator HWND() const { return m_hWnd; }
    HWND GetHwnd() const { return m_hWnd; }
    bool IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }

    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendMessageA(m_hWnd, msg, wp, lp);
    }
    bool PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::PostMessageA(m_hWnd, msg, wp, lp) != FALSE;
    }

    std::string GetWindowText() const;
    bool SetWindowText(const std::string& text) const {
        return ::SetWindowTextA(m_hWnd, text.c_str()) != FALSE;
    }

    CWindow GetDlgItem(int id) const { return CWindow(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    std::string GetDlgItemText(int id) const { return GetDlgItem(id).GetWindowText(); }
    bool SetDlgItemText(int id, const std::string& text) const {
        return ::SetDlgItemTextA(m_hWnd, id, text.c_str()) != FALSE;
    }
    CWindow GetParent() const { return CWindow(::GetParent(m_hWnd)); }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    LONG_PTR GetExStyle() const { return ::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE); }

    bool ShowWindow(int cmd) const { return ::ShowWindow(m_hWnd, cmd) != FALSE; }
    bool EnableWindow(bool enable = true) const {
        return ::EnableWindow(m_hWnd, enable ? TRUE : FALSE) != FALSE;
    }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    CWindow SetFocus() const { return CWindow(::SetFocus(m_hWnd)); }
    bool DestroyWindow() const { return ::DestroyWindow(m_hWnd) != FALSE; }
    bool Invalidate(bool erase = true) const {
        return ::InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE) != FALSE;
    }
    bool UpdateWindow() const { return ::UpdateWindow(m_hWnd) != FALSE; }

    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    // The window's rectangle in its parent's client coordinates.
    RECT GetRectInParent() const;
    bool MoveWindow(const RECT& rc, bool repaint = true) const {
        return ::MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                            repaint ? TRUE : FALSE) != FALSE;
    }
    bool SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags) != FALSE;
    }
    // Centres the window over another one (the owner when none is given), kept inside the
    // work area of that window's monitor.
    bool CenterWindow(HWND over = nullptr) const;

    void SetFont(HFONT font, bool redraw = true) const {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
    }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

    // Buttons: check boxes and radio buttons.
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }

    HMENU GetSystemMenu(bool revert = false) const {
        return ::GetSystemMenu(m_hWnd, revert ? TRUE : FALSE);
    }
    std::string GetClassName() const;
};
