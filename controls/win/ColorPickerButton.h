#pragma once
// A dialog push button turned into a colour chooser: it shows the current colour as a swatch
// with a drop-down arrow, and a click opens the palette popup (CColorPickerPopup). The parent
// must reflect notifications; it hears of every step through WM_NOTIFY (NMCOLORPICKER).
#include "controls/ColorPickerModel.h"
#include "framework/win/WindowImpl.h"

#include <uxtheme.h>

#include <string>

// Notification codes and their record.
constexpr UINT kPickerNotifyChanged = 0x8000;
constexpr UINT kPickerNotifyOpening = 0x8001;
constexpr UINT kPickerNotifyClosed = 0x8002;
constexpr UINT kPickerNotifyAccepted = 0x8003;
constexpr UINT kPickerNotifyCancelled = 0x8004;

struct NMCOLORPICKER {
    NMHDR hdr;
    COLORREF color;
    BOOL colorSet; // false for automatic
};

class CColorPickerButton : public CWindowImpl {
public:
    CColorPickerButton();
    ~CColorPickerButton() override;

    bool SubclassWindow(HWND button);

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    COLORREF GetAutomaticColor() const { return m_automatic; }
    void SetAutomaticColor(COLORREF color) { m_automatic = color; }
    // An empty text hides its entry.
    void SetTexts(const std::string& automatic, const std::string& moreColors);
    const std::string& GetAutomaticText() const { return m_automaticText; }
    const std::string& GetMoreColorsText() const { return m_moreText; }
    void SetLivePreview(bool on) { m_livePreview = on; }
    bool GetLivePreview() const { return m_livePreview; }
    bool IsPopupOpen() const { return m_popupOpen; }

    // For the popup: the colour the button shows while the mark moves (live preview).
    void PreviewColor(COLORREF color);
    void Notify(UINT code, COLORREF color);

    BEGIN_MSG_MAP(CColorPickerButton)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
    MESSAGE_HANDLER(WM_QUERYNEWPALETTE, OnPaletteChange)
    MESSAGE_HANDLER(WM_PALETTECHANGED, OnPaletteChange)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
    MESSAGE_HANDLER(Reflected(WM_DRAWITEM), OnDrawItem)
    REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
    END_MSG_MAP()

private:
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaletteChange(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNcPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClicked(WORD, WORD, HWND, bool&);
    void CloseTheme();

    HTHEME m_theme = nullptr;
    COLORREF m_color = kAutomaticColor;
    COLORREF m_automatic;
    std::string m_automaticText;
    std::string m_moreText;
    bool m_popupOpen = false;
    bool m_tracking = false;
    bool m_livePreview = false;
};
