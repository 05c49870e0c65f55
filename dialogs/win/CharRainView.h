#pragma once
// The About box's animation area: a static control taken over to show the falling characters
// (CCharRain) drawn off-screen and copied in on every paint. The hand cursor shows over it; a
// left click opens the product's web page.
#include "dialogs/CharRain.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"
#include "framework/win/WindowImpl.h"

#include <memory>
#include <string>

class CCharRainView : public CWindowImpl {
public:
    static const char kProductPage[];

    explicit CCharRainView(std::uint32_t seed);
    ~CCharRainView() override;

    // Takes over the static control and sets the grid up for its client size.
    bool Attach(HWND control, const std::string& caption);
    // Fast timer: the drops step and the frame is drawn and shown.
    void Step();
    // Slow timer: the caption's next letter fades in.
    void StepCaption();

    const CCharRain& GetRain() const { return m_rain; }
    SIZE GetCell() const { return m_cell; }

    BEGIN_MSG_MAP(CCharRainView)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLeftButtonDown)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, bool&) { return 1; }
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnLeftButtonDown(UINT, WPARAM, LPARAM, bool&);
    void DrawFrame();
    void DrawCaption();

    CCharRain m_rain;
    SIZE m_size = {0, 0};
    SIZE m_cell = {1, 1};
    CFontHandle m_trailFont;
    CFontHandle m_headFont;
    CFontHandle m_captionFont;
    CDcHandle m_memory;
    CBitmapHandle m_bitmap;
    std::unique_ptr<CSelectObject> m_bitmapSelection; // let go before the bitmap and the DC
};
