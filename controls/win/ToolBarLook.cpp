/*
 * Paints flat toolbars, pane title strips and splitter bars. OnFlatToolBarCustomDraw takes a
 * toolbar through the custom-draw stages. It fills the whole client area first. DrawButton then
 * paints each button completely (background, drop-down arrow, image, text) from the facts
 * ReadFacts gathers. For a pane's close button, DrawCloseCross adds a cross after the item. The
 * ToolBarLookOptions passed with each notification picks the joined look of an open drop-down and
 * the cross. DrawPaneTitle and DrawSplitterBar paint from their arguments alone.
 */
#include "controls/win/ToolBarLook.h"

#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"

#include <algorithm>

namespace {

// Width of the drop-down arrow part, taken from the right end of a button's rectangle.
constexpr int kArrowWidth = 14;

struct ButtonFacts {
    bool clicked, hot, checked, pressed, enabled, dropDown, wholeDropDown, list;
};

// Combines three sources: the custom-draw item state (clicked, hot), TB_GETSTATE (checked,
// pressed, enabled) and the button and toolbar styles. A TB_GETSTATE failure (-1) is read as no
// state bits, so the button counts as disabled.
ButtonFacts ReadFacts(const NMTBCUSTOMDRAW* draw, HWND toolbar, int command) {
    ButtonFacts f = {};
    const UINT state = draw->nmcd.uItemState;
    f.clicked = (state & CDIS_SELECTED) != 0;
    f.hot = (state & CDIS_HOT) != 0;
    LRESULT buttonState = ::SendMessageA(toolbar, TB_GETSTATE, command, 0);
    if (buttonState == -1)
        buttonState = 0;
    f.checked = (buttonState & TBSTATE_CHECKED) != 0;
    f.pressed = (buttonState & TBSTATE_PRESSED) != 0;
    f.enabled = (buttonState & TBSTATE_ENABLED) != 0;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, command, reinterpret_cast<LPARAM>(&info));
    f.dropDown = (info.fsStyle & BTNS_DROPDOWN) != 0;
    f.wholeDropDown = (info.fsStyle & BTNS_WHOLEDROPDOWN) != 0;
    f.list = (::GetWindowLongA(toolbar, GWL_STYLE) & TBSTYLE_LIST) != 0;
    return f;
}

// Fills three centred rows of 5, 3 and 1 pixels, a downward triangle starting one pixel above the
// middle. For cx = 100 the rows span 98–103, 99–102 and 100–101.
void DrawArrow(HDC dc, const RECT& part, COLORREF color) {
    const int cx = part.left + (part.right - part.left) / 2;
    const int cy = part.top + (part.bottom - part.top) / 2 - 1;
    const int widths[3] = {5, 3, 1};
    for (int i = 0; i < 3; ++i) {
        RECT line = {cx - widths[i] / 2, cy + i, cx - widths[i] / 2 + widths[i], cy + i + 1};
        FillSolidRect(dc, line, color);
    }
}

void DrawButton(NMTBCUSTOMDRAW* draw, const ToolBarLookOptions& options) {
    HWND toolbar = draw->nmcd.hdr.hwndFrom;
    HDC dc = draw->nmcd.hdc;
    const int command = static_cast<int>(draw->nmcd.dwItemSpec);
    const ButtonFacts f = ReadFacts(draw, toolbar, command);
    RECT rc = draw->nmcd.rc;
    const bool arrowPart = f.dropDown && !f.wholeDropDown;
    // The last 14 pixels of the button. Only a split drop-down (arrowPart) gets its own frame and
    // narrower content, but the arrow itself is drawn for whole drop-downs too.
    RECT arrow = {rc.right - kArrowWidth, rc.top, rc.right, rc.bottom};

    // A disabled button, or one in none of these states, gets no background of its own and shows
    // the fill from the prepaint stage.
    if ((f.clicked || f.hot || f.checked || f.pressed) && f.enabled) {
        // The button whose menu is open gets the window-to-selection gradient and an outline left
        // open at the bottom.
        if (options.openDropDownCommand == command) {
            FillVerticalGradient(dc, DarkenColor(::GetSysColor(COLOR_WINDOW), 10),
                                 GetSelectionBackColor(), rc);
            // Left, top and right only: the menu joins below.
            CPenHandle pen(::CreatePen(PS_SOLID, 1, 0x840204));
            CSelectObject select(dc, pen);
            POINT edge[4] = {{rc.left, rc.bottom},
                             {rc.left, rc.top},
                             {rc.right - 1, rc.top},
                             {rc.right - 1, rc.bottom}};
            ::Polyline(dc, edge, 4);
        } else {
            if (f.pressed)
                FillVerticalGradient(dc, 0x6B97F2, 0x97D4FF, rc);
            else if (f.hot || f.clicked)
                FillVerticalGradient(dc, 0xDBEFFA, 0x97D4FF, rc);
            else
                FillSolidRect(dc, rc, 0xFFFFFF);
            CPenHandle pen(::CreatePen(PS_SOLID, 1, 0x840204));
            CSelectObject select(dc, pen);
            RECT frame = {rc.left, rc.top, rc.right - 1, rc.bottom};
            DrawRectFrame(dc, frame);
            if (arrowPart) {
                RECT arrowFrame = {arrow.left, arrow.top, arrow.right - 1, arrow.bottom};
                DrawRectFrame(dc, arrowFrame);
            }
        }
    }
    if (f.dropDown)
        DrawArrow(dc, arrow,
                  f.enabled ? ::GetSysColor(COLOR_BTNTEXT) : ::GetSysColor(COLOR_GRAYTEXT));

    // The image.
    HIMAGELIST normal =
        reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    HIMAGELIST hot =
        reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETHOTIMAGELIST, 0, 0));
    HIMAGELIST disabled =
        reinterpret_cast<HIMAGELIST>(::SendMessageA(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0));
    // The disabled list is checked last, so it wins over the hot list for a button that is both.
    HIMAGELIST images = normal;
    if (f.hot && hot)
        images = hot;
    if (!f.enabled && disabled)
        images = disabled;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_IMAGE;
    ::SendMessageA(toolbar, TB_GETBUTTONINFOA, command, reinterpret_cast<LPARAM>(&info));
    RECT content = rc;
    if (arrowPart)
        content.right -= kArrowWidth;
    int iw = 0, ih = 0;
    if (images)
        ImageList_GetIconSize(images, &iw, &ih);
    int x, y;
    // List style puts the image 4 pixels from the left, centred vertically. Otherwise the image is
    // centred horizontally, 3 pixels below the top.
    if (f.list) {
        x = content.left + 4;
        y = content.top + (content.bottom - content.top - ih) / 2;
    } else {
        x = content.left + (content.right - content.left - iw) / 2;
        y = content.top + 3;
    }
    if (images && info.iImage >= 0) {
        if (!f.enabled) {
            DrawDisabledIcon(dc, images, x, y, info.iImage,
                             MixColorsPercent(::GetSysColor(COLOR_BTNFACE),
                                              ::GetSysColor(COLOR_WINDOWTEXT), 35));
        } else if (f.hot) {
            // The hot look draws this tinted pass at (x, y) and then the image one pixel up and to
            // the left of it, so the tinted copy shows below and to the right.
            DrawDisabledIcon(dc, images, x, y, info.iImage,
                             MixColorsPercent(::GetSysColor(COLOR_BTNFACE),
                                              ::GetSysColor(COLOR_WINDOWTEXT), 35));
            ImageList_Draw(images, info.iImage, dc, x - 1, y - 1, ILD_TRANSPARENT);
        } else {
            ImageList_Draw(images, info.iImage, dc, x, y, ILD_TRANSPARENT);
        }
    }
    // The text.
    char text[128] = {};
    // With a null buffer TB_GETBUTTONTEXTA returns the length. The text is fetched only when it
    // fits in the buffer with its terminator, so -1, 0 and longer texts leave it empty and nothing
    // is drawn.
    LRESULT length = ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, command, 0);
    if (length > 0 && length < static_cast<LRESULT>(sizeof(text)))
        ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, command, reinterpret_cast<LPARAM>(text));
    if (text[0]) {
        RECT textRect = content;
        UINT format = DT_SINGLELINE | DT_END_ELLIPSIS;
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(toolbar, WM_GETFONT, 0, 0));
        CSelectObject selectFont(dc, font ? static_cast<HGDIOBJ>(font)
                                          : ::GetStockObject(DEFAULT_GUI_FONT));
        if (!images || info.iImage < 0) {
            format |= DT_CENTER | DT_VCENTER; // a text button (the menu bar)
        } else if (f.list) {
            textRect.left = x + iw + 8;
            format |= DT_LEFT | DT_VCENTER;
        } else {
            // Since y is content.top + 3, the text starts ih + 6 pixels below the content top. For
            // a 16-pixel image that is 22 pixels.
            textRect.top = y + ih + 6 - 3;
            format |= DT_CENTER | DT_TOP;
        }
        COLORREF color = !f.enabled ? ::GetSysColor(COLOR_GRAYTEXT)
                         : f.hot    ? ::GetSysColor(COLOR_MENUTEXT)
                                    : ::GetSysColor(COLOR_BTNTEXT);
        COLORREF oldColor = ::SetTextColor(dc, color);
        int oldMode = ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextA(dc, text, -1, &textRect, format);
        ::SetBkMode(dc, oldMode);
        ::SetTextColor(dc, oldColor);
    }
}

// Draws nothing for a disabled button or one TB_GETSTATE does not know. For rc (0, 0, 20, 20) the
// cross box becomes (4, 4, 13, 14), shifted one pixel down-right while pressed.
void DrawCloseCross(NMTBCUSTOMDRAW* draw) {
    HWND toolbar = draw->nmcd.hdr.hwndFrom;
    const int command = static_cast<int>(draw->nmcd.dwItemSpec);
    LRESULT state = ::SendMessageA(toolbar, TB_GETSTATE, command, 0);
    if (state == -1 || !(state & TBSTATE_ENABLED))
        return;
    RECT rc = draw->nmcd.rc;
    rc.right -= 3;
    rc.bottom -= 2;
    ::InflateRect(&rc, -4, -4);
    if (draw->nmcd.uItemState & CDIS_SELECTED)
        ::OffsetRect(&rc, 1, 1);
    CPenHandle pen(::CreatePen(PS_SOLID, 1, GetCurrentLunaTones().outline));
    DrawCross(rc, draw->nmcd.hdc, pen);
}

} // namespace

LRESULT OnFlatToolBarCustomDraw(NMTBCUSTOMDRAW* draw, const ToolBarLookOptions& options) {
    switch (draw->nmcd.dwDrawStage) {
    // The whole client is filled once here. The gaps between buttons and unlit buttons keep this
    // menu colour.
    case CDDS_PREPAINT: {
        RECT client;
        ::GetClientRect(draw->nmcd.hdr.hwndFrom, &client);
        FillSolidRect(draw->nmcd.hdc, client, GetMenuBackColor());
        return CDRF_NOTIFYITEMDRAW;
    }
    case CDDS_ITEMPREPAINT:
        DrawButton(draw, options);
        // The default drawing is skipped entirely, because DrawButton has already painted image
        // and text. The post-paint notification is requested so the close cross can go on top.
        return CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        if (options.paneCloseButton)
            DrawCloseCross(draw);
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void DrawPaneTitle(HDC dc, const RECT& rc, const std::string& title, bool vertical,
                   bool hasCloseButton) {
    if (vertical) {
        RECT edge = rc;
        FillSolidRect(dc, edge, ::GetSysColor(COLOR_BTNFACE));
        ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
        return;
    }
    FillBandBox(dc, rc, GetCurrentLunaTones());
    RECT text = rc;
    text.left += 4;
    text.right -= hasCloseButton ? 21 : 4;
    CSelectObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
}

// A vertical bar gets raised left and right edges; a horizontal one gets sunken top and bottom
// edges.
void DrawSplitterBar(HDC dc, const RECT& rc, bool clientEdge, bool verticalBar) {
    FillSolidRect(dc, rc, GetMenuBackColor());
    if (clientEdge) {
        RECT edge = rc;
        ::DrawEdge(dc, &edge, verticalBar ? EDGE_RAISED : EDGE_SUNKEN,
                   verticalBar ? (BF_LEFT | BF_RIGHT) : (BF_TOP | BF_BOTTOM));
    }
}
