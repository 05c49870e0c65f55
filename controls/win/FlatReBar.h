#pragma once
// The flat-look rebar: a subclassed rebar that paints its own background, a gradient from the
// Luna colour, with a band box behind each of its toolbars.
#include "framework/win/WindowImpl.h"

#include <vector>

class CFlatReBar : public CWindowImpl {
public:
    // The toolbars placed in the rebar whose band boxes are drawn.
    void AddToolBar(HWND toolbar);
    const std::vector<HWND>& ToolBars() const { return m_toolbars; }

    // Paints the background into `dc` (the rebar's client coordinates).
    void PaintBackground(HDC dc);

    BEGIN_MSG_MAP(CFlatReBar)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    END_MSG_MAP()

private:
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&);
    std::vector<HWND> m_toolbars;
};
