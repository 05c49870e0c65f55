#pragma once
// Flat popup menus: owner-drawn items with an image column tinted in the Luna colour, and a
// computer-based-training hook that gives every popup-menu window ("#32768") of the thread a
// one-pixel border whose top joins the menu-bar item the popup dropped from.
#include <windows.h>
#include <commctrl.h>

#include <string>

// What an owner-drawn menu item shows (the owner keeps one per item, as item data).
struct FlatMenuItem {
    std::string text; // "Text\tShortcut"
    int image = -1;   // in the look's image list
    bool separator = false;
    bool isDefault = false; // drawn in the heavier font
};

// The process-wide state of the flat menus (user-interface thread only).
class CFlatMenuLook {
public:
    static CFlatMenuLook& Instance();

    // Rereads the menu font and the colours (after a settings change).
    void Refresh();
    HFONT MenuFont() const { return m_font; }
    HFONT DefaultItemFont() const { return m_defaultFont ? m_defaultFont : m_font; }
    int MenuFontHeight() const { return m_fontHeight; }
    int ImageColumnWidth() const { return m_imageColumn; }

    COLORREF border = 0;
    COLORREF imageColumn = 0; // the Luna colour
    COLORREF text = 0;
    COLORREF selectedText = 0;
    COLORREF disabledText = 0;
    COLORREF separator = 0;
    COLORREF shadow = 0;
    HIMAGELIST images = nullptr; // not owned
    bool noShadow = false;

    // The menu-bar item whose popup opens next (screen coordinates); taken by the popup.
    void SetOpeningItem(const RECT& screenRect);
    int TakeOpeningItemWidth();

    ~CFlatMenuLook();

private:
    CFlatMenuLook();
    HFONT m_font = nullptr;
    HFONT m_defaultFont = nullptr;
    int m_fontHeight = 0;
    int m_imageColumn = 24;
    RECT m_opening = {};
};

SIZE MeasureFlatMenuItem(HDC dc, const FlatMenuItem& item);
void DrawFlatMenuItem(const DRAWITEMSTRUCT& draw, const FlatMenuItem& item);

// The popup-menu border hook of the calling thread: one hook however many users install it
// (a frame and the blog editor); it goes with the last RemoveFlatMenuHook.
bool InstallFlatMenuHook();
void RemoveFlatMenuHook();
// Popup-menu windows the hook has seen created, and those alive now; for tests.
int FlatMenuPopupsSeen();
int FlatMenuPopupsAlive();
bool IsFlatMenuHookInstalled();
