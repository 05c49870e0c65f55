#pragma once
// The platform's colour dialog, starting on a given colour; the custom colours are kept for
// the process.
#include <windows.h>
#include <commdlg.h>

class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = RGB(0, 0, 0), DWORD flags = CC_FULLOPEN)
        : m_color(initial), m_flags(flags) {}
    // IDOK or IDCANCEL.
    INT_PTR DoModal(HWND owner = ::GetActiveWindow());
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color;
    DWORD m_flags;
};
