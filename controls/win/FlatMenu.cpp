/*
 * Keeps one process-wide menu look, holding fonts, colours, the image list and the opening item's
 * rectangle, and uses it to measure and draw owner-drawn menu items. A CBT hook on the calling
 * thread subclasses each popup-menu window as it is created. The popup's non-client area then gets
 * a flat one-pixel border, a strip in the image-column colour and, when it drops from a menu-bar
 * item, a joint to that item. The hook is reference counted across InstallFlatMenuHook and
 * RemoveFlatMenuHook. Popups are tracked in a map from creation until their WM_NCDESTROY.
 */
#include "controls/win/FlatMenu.h"

#include "controls/FlatMenuMetrics.h"
#include "controls/win/LookDrawing.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"

#include <algorithm>
#include <cstdlib>
#include <map>

CFlatMenuLook& CFlatMenuLook::Instance() {
    // A function-local static is built on first use, and its constructor reads the fonts and
    // colours through Refresh.
    static CFlatMenuLook look;
    return look;
}

CFlatMenuLook::CFlatMenuLook() {
    Refresh();
}

CFlatMenuLook::~CFlatMenuLook() {
    if (m_defaultFont)
        ::DeleteObject(m_defaultFont);
    // The stock GUI font can be the fallback for m_font and must not be deleted.
    if (m_font && m_font != ::GetStockObject(DEFAULT_GUI_FONT))
        ::DeleteObject(m_font);
}

void CFlatMenuLook::Refresh() {
    if (m_defaultFont)
        ::DeleteObject(m_defaultFont);
    if (m_font && m_font != ::GetStockObject(DEFAULT_GUI_FONT))
        ::DeleteObject(m_font);
    // Both handles are cleared before rereading, so a failed read leaves no deleted handle in
    // place.
    m_font = m_defaultFont = nullptr;
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        m_font = ::CreateFontIndirectA(&metrics.lfMenuFont);
        LOGFONTA heavier = metrics.lfMenuFont;
        // The default item's font is 200 weight units heavier; for example, a normal weight of 400
        // becomes 600.
        heavier.lfWeight += 200;
        m_defaultFont = ::CreateFontIndirectA(&heavier);
        m_fontHeight = metrics.lfMenuFont.lfHeight;
    }
    // If the metrics can't be read or the font can't be made, the stock GUI font and its height
    // are used. m_defaultFont may then stay null, and DefaultItemFont falls back to m_font.
    if (!m_font) {
        m_font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTA lf = {};
        ::GetObjectA(m_font, sizeof(lf), &lf);
        m_fontHeight = lf.lfHeight;
    }
    // lfHeight may be negative, so its magnitude is used. A height of -12 gives max(24, 22) = 24
    // and -20 gives 30.
    m_imageColumn = std::max(24, std::abs(m_fontHeight) + 10);
    const COLORREF luna = GetMenuBackColor();
    const LunaTones tones = GetLunaTones(luna);
    border = tones.outline;
    imageColumn = luna;
    text = ::GetSysColor(COLOR_MENUTEXT);
    selectedText = ::GetSysColor(COLOR_MENUTEXT);
    disabledText = ::GetSysColor(COLOR_GRAYTEXT);
    separator = tones.dark;
    shadow = DarkenColor(luna, 70);
}

void CFlatMenuLook::SetOpeningItem(const RECT& screenRect) {
    m_opening = screenRect;
}

int CFlatMenuLook::TakeOpeningItemWidth() {
    int width = m_opening.right - m_opening.left;
    // The width is handed out once. Clearing the rectangle gives 0 to a later popup that doesn't
    // drop from the bar.
    m_opening = {};
    return width > 0 ? width : 0;
}

SIZE MeasureFlatMenuItem(HDC dc, const FlatMenuItem& item) {
    CFlatMenuLook& look = CFlatMenuLook::Instance();
    int textWidth = 0;
    if (!item.separator) {
        CSelectObject font(dc, item.isDefault ? look.DefaultItemFont() : look.MenuFont());
        RECT rc = {0, 0, 0, 0};
        ::DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &rc,
                    DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
        textWidth = rc.right - rc.left;
    }
    FlatMenuItemSize size =
        MeasureFlatMenuItemSize(item.separator, textWidth, look.MenuFontHeight(),
                                look.ImageColumnWidth(), ::GetSystemMetrics(SM_CXMENUCHECK));
    return {size.width, size.height};
}

void DrawFlatMenuItem(const DRAWITEMSTRUCT& draw, const FlatMenuItem& item) {
    CFlatMenuLook& look = CFlatMenuLook::Instance();
    HDC dc = draw.hDC;
    const RECT& rc = draw.rcItem;
    const int column = look.ImageColumnWidth();
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool greyed = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (draw.itemState & ODS_CHECKED) != 0;
    RECT imageColumn = {rc.left, rc.top, rc.left + column, rc.bottom};
    // A 16x16 image is centred in the image column and in the item's height. With a column of 24
    // and an item 22 high, it sits 4 pixels in and 3 pixels down.
    RECT imageBox = {rc.left + (column - 16) / 2, rc.top + (rc.bottom - rc.top - 16) / 2, 0, 0};
    imageBox.right = imageBox.left + 16;
    imageBox.bottom = imageBox.top + 16;

    // A greyed item is never drawn with the selected highlight, even when the mouse is over it.
    if (!selected || greyed) {
        // The unselected background blends the menu-bar colour with a slightly darkened window
        // colour. The image column gets a gradient between that colour and the look's image-column
        // colour, and the text area gets the blend as a solid fill.
        COLORREF first = BlendColor86(::GetSysColor(COLOR_MENUBAR),
                                      DarkenColor(::GetSysColor(COLOR_WINDOW), 10));
        FillHorizontalGradient(dc, first, look.imageColumn, imageColumn);
        RECT textArea = {imageColumn.right, rc.top, rc.right, rc.bottom};
        FillSolidRect(dc, textArea, first);
    } else {
        // A selected item gets a solid fill and a frame in the highlight colour, with the frame's
        // right side pulled in one pixel.
        FillSolidRect(dc, rc, 0xC2EEFF);
        CPenHandle pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT)));
        CSelectObject selectPen(dc, pen);
        RECT frame = {rc.left, rc.top, rc.right - 1, rc.bottom};
        DrawRectFrame(dc, frame);
    }
    if (item.separator) {
        // A separator is a one-pixel line at mid height, starting 10 pixels past the image column.
        const int y = rc.top + (rc.bottom - rc.top) / 2;
        RECT line = {imageColumn.right + 10, y, rc.right, y + 1};
        FillSolidRect(dc, line, look.separator);
        return;
    }
    // Without an image or an image list, only a check mark is drawn, and only for a checked item.
    if (item.image < 0 || !look.images) {
        if (checked)
            DrawMenuCheck(imageBox, true, selected, dc);
    } else if (greyed) {
        DrawDisabledIcon(dc, look.images, imageBox.left, imageBox.top, item.image,
                         look.disabledText);
    } else if (selected && !look.noShadow) {
        DrawDisabledIcon(dc, look.images, imageBox.left, imageBox.top, item.image, look.shadow);
        ImageList_Draw(look.images, item.image, dc, imageBox.left - 1, imageBox.top - 1,
                       ILD_TRANSPARENT);
    } else {
        ImageList_Draw(look.images, item.image, dc, imageBox.left, imageBox.top, ILD_TRANSPARENT);
    }
    // The text starts 6 pixels past the image column and stops one column width short of the
    // item's right edge.
    RECT textRect = {imageColumn.right + 6, rc.top, rc.right - column, rc.bottom};
    CSelectObject font(dc, item.isDefault ? look.DefaultItemFont() : look.MenuFont());
    DrawMenuItemText(item.text, dc, textRect,
                     greyed     ? look.disabledText
                     : selected ? look.selectedText
                                : look.text);
}

// --- the popup-menu border -------------------------------------------------------------------

namespace {

struct PopupInfo {
    WNDPROC original = nullptr;
    int openerWidth = 0;
};

struct HookState {
    CHookHandle hook;
    int users = 0; // each InstallFlatMenuHook is matched by one RemoveFlatMenuHook
    std::map<HWND, PopupInfo> popups;
    // Counts every popup the hook has subclassed, for FlatMenuPopupsSeen.
    int seen = 0;
};

HookState& State() {
    static HookState state;
    return state;
}

void PaintBorder(HWND hwnd, const PopupInfo& info) {
    CFlatMenuLook& look = CFlatMenuLook::Instance();
    RECT window;
    ::GetWindowRect(hwnd, &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    HDC dc = ::GetWindowDC(hwnd);
    if (!dc)
        return;
    // Only the frame: the client paints itself.
    RECT client;
    ::GetClientRect(hwnd, &client);
    POINT origin = {0, 0};
    ::ClientToScreen(hwnd, &origin);
    // cx and cy are the client area's offset within the window. Excluding that rectangle limits
    // drawing to the frame.
    const int cx = origin.x - window.left, cy = origin.y - window.top;
    ::ExcludeClipRect(dc, cx, cy, cx + client.right, cy + client.bottom);
    {
        CPenHandle pen(::CreatePen(PS_SOLID, 1, look.border));
        CBrushHandle fill(::CreateSolidBrush(::GetSysColor(COLOR_MENU)));
        CSelectObject selectPen(dc, pen);
        CSelectObject selectBrush(dc, fill);
        ::Rectangle(dc, 0, 0, w, h);
    }
    const int frameX = ::GetSystemMetrics(SM_CXDLGFRAME);
    const int frameY = ::GetSystemMetrics(SM_CYDLGFRAME);
    // A strip in the image-column colour runs down the left side, inside the border, between the
    // dialog-frame heights.
    RECT strip = {1, frameY, frameX, h - frameY};
    FillSolidRect(dc, strip, look.imageColumn);
    if (info.openerWidth > 0) {
        // The joint recolours the top border row from x 1 to the opener's width in the
        // image-column colour, so the popup meets the bar item without a line. It is capped at the
        // window width; for example, an opener 80 wide gives x 1..79.
        RECT joint = {1, 0, std::min(info.openerWidth - 1, w - 1), 1};
        FillSolidRect(dc, joint, look.imageColumn);
    }
    ::ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HookState& state = State();
    auto it = state.popups.find(hwnd);
    // A window not in the map is passed to DefWindowProc.
    if (it == state.popups.end())
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    // The entry is copied because WM_NCDESTROY erases it from the map.
    const PopupInfo info = it->second;
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = ::CallWindowProcA(info.original, hwnd, msg, wParam, lParam);
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return result;
    }
    case WM_NCPAINT:
        // Returning without calling the original procedure keeps the system's own menu frame from
        // being drawn.
        PaintBorder(hwnd, info);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(info.original));
        state.popups.erase(hwnd);
        return ::CallWindowProcA(info.original, hwnd, msg, wParam, lParam);
    default:
        return ::CallWindowProcA(info.original, hwnd, msg, wParam, lParam);
    }
}

bool IsPopupMenuWindow(HWND hwnd) {
    char name[16] = {};
    // "#32768" is the system class of popup-menu windows, and GetClassNameA returns 0 on failure.
    return ::GetClassNameA(hwnd, name, sizeof(name)) > 0 && std::string(name) == "#32768";
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    HookState& state = State();
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    // Only a window being created is taken, only if it is a popup menu, and only once per handle.
    if (code == HCBT_CREATEWND && IsPopupMenuWindow(hwnd) && !state.popups.count(hwnd)) {
        PopupInfo info;
        // The opening width is consumed here even if subclassing then fails.
        info.openerWidth = CFlatMenuLook::Instance().TakeOpeningItemWidth();
        info.original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PopupProc)));
        // If subclassing fails, the popup isn't recorded or counted.
        if (info.original) {
            state.popups[hwnd] = info;
            ++state.seen;
        }
    }
    // A popup is forgotten at its WM_NCDESTROY, once its own procedure is back in place.
    return ::CallNextHookEx(state.hook, code, wParam, lParam);
}

} // namespace

bool InstallFlatMenuHook() {
    HookState& state = State();
    // One hook is created for the current thread only and is then shared by every user.
    if (!state.hook)
        state.hook.Reset(::SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId()));
    if (!state.hook)
        return false;
    // A user is counted only when the hook exists, so a failed install needs no removal.
    ++state.users;
    return true;
}

void RemoveFlatMenuHook() {
    HookState& state = State();
    // A removal when no user is counted does nothing. The last removal releases the hook.
    if (state.users > 0 && --state.users == 0)
        state.hook.Reset();
}

int FlatMenuPopupsSeen() {
    return State().seen;
}

int FlatMenuPopupsAlive() {
    return static_cast<int>(State().popups.size());
}

bool IsFlatMenuHookInstalled() {
    return State().hook.IsValid();
}
