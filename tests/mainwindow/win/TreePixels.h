#pragma once
// A tree control painted through WM_PRINT, read back pixel by pixel: what the custom draw of
// an item put on the screen (its background, its text colour, the focus frame).
#include "tests/controls/win/ScreenShot.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

class CTreePixels {
public:
    explicit CTreePixels(HWND tree) : m_tree(tree) {
        ::RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        m_ok = PrintWindowPixels(tree, m_width, m_height, m_pixels);
    }
    bool Ok() const { return m_ok; }
    // The colour at a point of the tree's client area, as a COLORREF.
    COLORREF At(int x, int y) const {
        if (!m_ok || x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        const auto* p = reinterpret_cast<const unsigned char*>(m_pixels.data()) +
                        (static_cast<std::size_t>(y) * m_width + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    // How many pixels of the item's text rectangle (with its border) have the colour.
    int Count(HTREEITEM item, COLORREF colour) const {
        RECT rc = TextRect(item);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
    // True when the whole border of the item's text rectangle has the colour.
    bool Framed(HTREEITEM item, COLORREF colour) const {
        RECT rc = TextRect(item);
        if (rc.right <= rc.left)
            return false;
        for (int x = rc.left; x < rc.right; ++x)
            if (At(x, rc.top) != colour || At(x, rc.bottom - 1) != colour)
                return false;
        for (int y = rc.top; y < rc.bottom; ++y)
            if (At(rc.left, y) != colour || At(rc.right - 1, y) != colour)
                return false;
        return true;
    }
    RECT TextRect(HTREEITEM item) const {
        RECT rc = {};
        TreeView_GetItemRect(m_tree, item, &rc, TRUE);
        return rc;
    }

private:
    HWND m_tree;
    bool m_ok = false;
    int m_width = 0;
    int m_height = 0;
    std::string m_pixels;
};
