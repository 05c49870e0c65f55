#pragma once
// A dialog push button with a skinned look: the button is subclassed, made owner-drawn and
// painted from one bitmap strip that holds its state images side by side (normal, pressed,
// disabled, focused, hot), each stretched to the button with fixed corners. The parent must
// reflect notifications (REFLECT_NOTIFICATIONS) so the button draws itself.
#include "controls/ImageButtonGeometry.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <array>

// Sent to the button itself on the first mouse move over it (the move's parameters).
constexpr UINT WM_IMAGEBUTTON_HOVER = WM_USER + 253;

class CImageButton : public CWindowImpl {
public:
    CImageButton() = default;
    ~CImageButton() override = default;

    bool SubclassWindow(HWND button);
    // Cuts the bitmap resource into `frames` state images made to the button's size; `margins`
    // are the fixed corners (a quarter of a frame each side when none are given).
    bool LoadStateImages(UINT bitmapId, const RECT* margins = nullptr, int frames = 5,
                         HINSTANCE instance = nullptr);
    void InitStyle();

    bool HasImage(ButtonImage image) const {
        return m_images[static_cast<size_t>(image)].IsValid();
    }
    HBITMAP GetImage(ButtonImage image) const { return m_images[static_cast<size_t>(image)]; }
    bool IsToggle() const { return m_toggle; }
    bool IsDown() const { return m_down; }
    void SetDown(bool down);
    bool IsHovered() const { return m_hover; }
    void SetPalette(HPALETTE palette) { m_palette = palette; }
    void SetTextColor(COLORREF color) { m_textColor = color; }

    BEGIN_MSG_MAP(CImageButton)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClick)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(Reflected(WM_DRAWITEM), OnDrawItem)
    MESSAGE_HANDLER(Reflected(WM_MEASUREITEM), OnMeasureItem)
    REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDoubleClick(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClicked(WORD, WORD, HWND, bool&);

    bool MakeStateBitmap(HDC stripDc, const SIZE& strip, int frames, int index,
                         const NineGridMargins* margins, CBitmapHandle& out) const;
    void DrawTransparent(HDC dc, HBITMAP image, const RECT& rc) const;

    // Normal, pressed, disabled, focused, hot.
    std::array<CBitmapHandle, 5> m_images;
    HPALETTE m_palette = nullptr; // not owned
    COLORREF m_textColor = 0;
    COLORREF m_transparent = RGB(255, 0, 255);
    POINT m_pressedOffset = {2, 2};
    bool m_toggle = false;
    bool m_down = false;
    bool m_hover = false;
};
