#pragma once
// A separator line drawn in 3-D in the middle of its window: vertical when the window is
// narrower than tall, else horizontal.
#include "framework/win/WindowImpl.h"

class CEtchedLine : public CWindowImpl {
public:
    CEtchedLine() = default;

    // A "static" child at `rect` (parent client coordinates).
    HWND Create(HWND parent, const RECT& rect, UINT id = 0);
    // Takes over an existing child of any class; a "static" gets SS_NOTIFY.
    bool SubclassWindow(HWND hwnd);

    void SetSunken(bool sunken) { m_sunken = sunken; }
    bool IsSunken() const { return m_sunken; }
    void Paint(HDC dc);

    BEGIN_MSG_MAP(CEtchedLine)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPrintClient(UINT, WPARAM, LPARAM, bool&);

    bool m_sunken = true;
    int m_halfVertical = 1;
    int m_halfHorizontal = 1;
};
