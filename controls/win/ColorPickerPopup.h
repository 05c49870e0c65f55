#pragma once
// The colour picker's popup palette: "Automatic", the 40 named colours and "More Colors...",
// run modally below its button with the mouse captured. Keys and the mouse move the mark;
// Enter, Space or a click accepts, Escape or a right click cancels; "More Colors..." opens the
// system colour dialog.
#include "controls/ColorPickerModel.h"
#include "framework/win/Handle.h"

#include <windows.h>

class CColorPickerButton;

class CColorPickerPopup {
public:
    explicit CColorPickerPopup(CColorPickerButton& button);
    ~CColorPickerPopup();
    CColorPickerPopup(const CColorPickerPopup&) = delete;
    CColorPickerPopup& operator=(const CColorPickerPopup&) = delete;

    // True when a colour was accepted (the button then holds it).
    bool Run();
    // Lays the popup out and places it on the button's monitor.
    void PlaceOnMonitor();

    // The window while Run is running (tests find it through the button).
    static HWND Current();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void PaintCell(HDC dc, int index);
    void PaintText(HDC dc, int entry);
    void Mark(int entry);
    void InvalidateEntry(int entry);
    RECT EntryRect(int entry) const;
    bool HandleKey(WPARAM key, bool& accepted);
    void AddToolTips();

    CColorPickerButton& m_button;
    HWND m_hwnd = nullptr;
    HWND m_tips = nullptr;
    CFontHandle m_font;
    CUniqueHandle<GdiObjectTraits<HPALETTE>> m_palette;
    PickerEntries m_entries;
    PickerLayout m_layout;
    int m_marked = kPickerNone;
    int m_opening = kPickerNone;
    int m_picked = kPickerNone;
    COLORREF m_choice = kAutomaticColor;
    COLORREF m_menuBack = 0, m_border = 0, m_markedFill = 0, m_openingFill = 0;
    COLORREF m_selectedText = 0, m_menuText = 0;
    bool m_flatMenus = false;
};
