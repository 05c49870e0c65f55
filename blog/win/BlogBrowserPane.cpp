/*
 * Makes and destroys the blank pane's window: a zero-sized white STATIC child carrying the given
 * control id, destroyed with the pane if still alive.
 */
#include "blog/win/BlogBrowserPane.h"

CBlankBrowserPane::~CBlankBrowserPane() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND CBlankBrowserPane::CreatePane(HWND parent, UINT id) {
    m_hWnd = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_CLIPSIBLINGS | SS_WHITERECT, 0, 0, 0,
                               0, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               ::GetModuleHandleA(nullptr), nullptr);
    return m_hWnd;
}
