/*
 * Runs the colour palette popup for a CColorPickerButton as a modal, mouse-captured menu: Run
 * reads system colours and the entry set, builds a palette, registers the window class, creates
 * and places the popup, then pumps its own message loop until a click, key or loss of capture ends
 * it. Mark keeps m_marked and m_choice in step, repaints the old and new entries and, with live
 * preview, pushes the choice to the button. Layout, hit-testing and key movement go through the
 * picker model functions. g_current exposes the open window through Current; g_customColors keeps
 * the colour dialog's custom colours between runs.
 */
#include "controls/win/ColorPickerPopup.h"

#include "controls/LookColors.h"
#include "controls/win/ColorPickerButton.h"
#include "controls/win/LookSystem.h"
#include "framework/win/Gdi.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

constexpr char kClassName[] = "ColorPicker";
HWND g_current = nullptr;
COLORREF g_customColors[16] = {}; // the colour dialog's custom colours, kept for the process

// Returns the monitor nearest the button, falling back to the primary screen size;
// MonitorFromWindow and GetMonitorInfoA are looked up at run time, so when either is missing the
// fallback applies.
CPaneRect MonitorArea(HWND button) {
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    HMODULE user = ::GetModuleHandleA("USER32.DLL");
    using MonitorFromWindowFn = HMONITOR(WINAPI*)(HWND, DWORD);
    using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
    auto fromWindow = user ? reinterpret_cast<MonitorFromWindowFn>(reinterpret_cast<void*>(
                                 ::GetProcAddress(user, "MonitorFromWindow")))
                           : nullptr;
    auto getInfo = user ? reinterpret_cast<GetMonitorInfoFn>(
                              reinterpret_cast<void*>(::GetProcAddress(user, "GetMonitorInfoA")))
                        : nullptr;
    if (fromWindow && getInfo) {
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        if (getInfo(fromWindow(button, MONITOR_DEFAULTTONEAREST), &info))
            screen = info.rcMonitor;
    }
    return {screen.left, screen.top, screen.right, screen.bottom};
}

RECT ToRect(const CPaneRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

CColorPickerPopup::CColorPickerPopup(CColorPickerButton& button) : m_button(button) {}

CColorPickerPopup::~CColorPickerPopup() {
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

HWND CColorPickerPopup::Current() {
    return g_current;
}

bool CColorPickerPopup::Run() {
    // Colours and flags of the look.
    const bool xp = GetOsClass() >= kOsWinXp;
    m_menuBack = ::GetSysColor(COLOR_MENU);
    m_border = ::GetSysColor(COLOR_HIGHLIGHT);
    m_markedFill = ::GetSysColor(xp ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
    // The opening fill marks the entry of the colour the button had when the popup opened, mixed
    // from the menu background and the highlight colour.
    m_openingFill = PickerOpeningFill(m_menuBack, ::GetSysColor(COLOR_HIGHLIGHT));
    m_selectedText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_menuText = ::GetSysColor(COLOR_MENUTEXT);
    BOOL flat = FALSE;
    if (xp)
        ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0);
    m_flatMenus = flat != FALSE;
    // An empty text hides its entry.
    m_entries.automatic = !m_button.GetAutomaticText().empty();
    m_entries.moreColors = !m_button.GetMoreColorsText().empty();
    // m_choice starts as the button's colour, so Escape or a click off every entry leaves the
    // button as it was.
    m_marked = m_picked = kPickerNone;
    m_choice = m_button.GetColor();

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_font.Reset(::CreateFontIndirectA(&metrics.lfMessageFont));
    // The buffer holds the header plus one entry per picker colour; Paint selects the palette only
    // on palette devices.
    std::vector<BYTE> paletteBytes(sizeof(LOGPALETTE) + kPickerColorCount * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(paletteBytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = kPickerColorCount;
    for (int i = 0; i < kPickerColorCount; ++i) {
        const ColorRef c = GetPickerColor(i).color;
        palette->palPalEntry[i] = {static_cast<BYTE>(ColorRed(c)), static_cast<BYTE>(ColorGreen(c)),
                                   static_cast<BYTE>(ColorBlue(c)), 0};
    }
    m_palette.Reset(::CreatePalette(palette));

    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    // CS_SAVEBITS lets the system restore what the popup covered; the drop shadow is added only
    // when the user has it turned on.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
    BOOL shadow = FALSE;
    if (xp && ::SystemParametersInfoA(SPI_GETDROPSHADOW, 0, &shadow, 0) && shadow)
        wc.style |= CS_DROPSHADOW;
    wc.lpfnWndProc = &CColorPickerPopup::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index plus one is the class-background form for a system colour brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    wc.lpszClassName = kClassName;
    ::RegisterClassExA(&wc);

    const RECT button = m_button.GetWindowRect();
    // Created at the button's bottom-left corner with a placeholder size; PlaceOnMonitor sets the
    // real size and position once the layout is known. this goes in as the creation parameter for
    // WindowProc.
    m_hwnd =
        ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP, button.left,
                          button.bottom, 100, 100, ::GetParent(m_button), nullptr, instance, this);
    bool accepted = false;
    if (m_hwnd) {
        g_current = m_hwnd;
        PlaceOnMonitor();
        AddToolTips();
        // The opening entry is marked first; because m_choice equals the button colour here, this
        // mark sends no live preview. When the colour matches no entry and the result is
        // kPickerNone, Mark does nothing.
        m_opening = FindPickerEntry(m_choice, m_entries);
        Mark(m_opening);
        ::ShowWindow(m_hwnd, SW_SHOWNA);
        ::UpdateWindow(m_hwnd);
        ::SetCapture(m_hwnd);

        bool ended = false;
        MSG msg;
        // The loop runs only while the popup holds the capture, so anything that takes the capture
        // away ends it with accepted still false.
        while (!ended && ::GetCapture() == m_hwnd) {
            const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
            // GetMessage returns 0 on WM_QUIT; the quit is posted again so the caller's loop ends
            // too.
            if (got <= 0) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // Every message is relayed to the tooltip control, since mouse messages handled below
            // are never dispatched to it.
            if (m_tips)
                ::SendMessageA(m_tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
            switch (msg.message) {
            case WM_KEYDOWN:
                ended = HandleKey(msg.wParam, accepted);
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
            case WM_CHAR:
                // Key-up and character messages are dropped so they do not reach the window
                // underneath.
                break; // swallowed
            case WM_MOUSEMOVE:
                if (msg.hwnd == m_hwnd)
                    Mark(PickerEntryAt(m_layout, m_entries, static_cast<short>(LOWORD(msg.lParam)),
                                       static_cast<short>(HIWORD(msg.lParam))));
                break;
            // A button release ends the popup; its point is mapped into popup client coordinates
            // when another window got the message, and a release off every entry cancels.
            case WM_LBUTTONUP: {
                POINT pt = {static_cast<short>(LOWORD(msg.lParam)),
                            static_cast<short>(HIWORD(msg.lParam))};
                if (msg.hwnd != m_hwnd)
                    ::MapWindowPoints(msg.hwnd, m_hwnd, &pt, 1);
                m_picked = PickerEntryAt(m_layout, m_entries, pt.x, pt.y);
                accepted = m_picked != kPickerNone;
                if (accepted)
                    Mark(m_picked);
                ended = true;
                break;
            }
            // A right-button press cancels at once.
            case WM_RBUTTONDOWN:
                accepted = false;
                ended = true;
                break;
            default:
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
                break;
            }
        }
        // The capture is released only if still held. The tooltip is owned by the popup and goes
        // with it, so its handle is only cleared.
        if (::GetCapture() == m_hwnd)
            ::ReleaseCapture();
        ::DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
        m_tips = nullptr;
        g_current = nullptr;

        // More colours opens the common colour dialog, seeded with the button's colour unless that
        // is automatic; cancelling the dialog turns the whole run into a cancel. Any other
        // accepted entry sets m_choice on the button.
        if (accepted && m_picked == kPickerMoreColors) {
            CHOOSECOLORA choose = {};
            choose.lStructSize = sizeof(choose);
            choose.hwndOwner = ::GetActiveWindow();
            choose.lpCustColors = g_customColors;
            choose.Flags = CC_FULLOPEN | CC_ANYCOLOR;
            if (m_button.GetColor() != kAutomaticColor) {
                choose.rgbResult = m_button.GetColor();
                choose.Flags |= CC_RGBINIT;
            }
            if (::ChooseColorA(&choose))
                m_button.SetColor(choose.rgbResult);
            else
                accepted = false;
        } else if (accepted) {
            m_button.SetColor(m_choice);
        }
    }
    // The font, palette and class are released even when the window could not be created.
    m_font.Reset();
    m_palette.Reset();
    ::UnregisterClassA(kClassName, instance);
    return accepted;
}

// Returns true when the key ends the popup. Enter and Space accept the marked entry, or cancel
// when nothing is marked; Escape puts m_choice back to the button colour. Arrow keys step by one
// cell or by one row of kPickerColumns, e.g. Down from cell i asks WalkPickerEntry for i plus
// kPickerColumns, and it decides what lies past the grid's edges.
bool CColorPickerPopup::HandleKey(WPARAM key, bool& accepted) {
    int delta = 0;
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        m_picked = m_marked;
        accepted = m_marked != kPickerNone;
        return true;
    case VK_ESCAPE:
        m_choice = m_button.GetColor();
        accepted = false;
        return true;
    case VK_LEFT:
        delta = -1;
        break;
    case VK_RIGHT:
        delta = 1;
        break;
    case VK_UP:
        delta = -kPickerColumns;
        break;
    case VK_DOWN:
        delta = kPickerColumns;
        break;
    default:
        return false;
    }
    Mark(WalkPickerEntry(m_marked, delta, m_entries));
    return false;
}

void CColorPickerPopup::PlaceOnMonitor() {
    // Measures the wider and taller of the two entry texts in the popup font; the device context
    // scope ends before SetWindowPos, so the font is deselected first. PlacePicker then picks a
    // position for the layout's size within the monitor, starting from the button rectangle.
    SIZE text = {0, 0};
    {
        CClientDC dc(m_hwnd);
        CSelectObject font(dc, m_font ? static_cast<HGDIOBJ>(m_font.Get())
                                      : ::GetStockObject(DEFAULT_GUI_FONT));
        for (const std::string* t : {&m_button.GetAutomaticText(), &m_button.GetMoreColorsText()}) {
            SIZE size = {};
            ::GetTextExtentPoint32A(dc, t->c_str(), static_cast<int>(t->size()), &size);
            text.cx = std::max(text.cx, size.cx);
            text.cy = std::max(text.cy, size.cy);
        }
    }
    m_layout = LayoutPicker(text.cx, text.cy, m_entries, ::GetSystemMetrics(SM_CXEDGE),
                            ::GetSystemMetrics(SM_CYEDGE));
    const RECT button = m_button.GetWindowRect();
    int x = 0, y = 0;
    PlacePicker({button.left, button.top, button.right, button.bottom}, m_layout.width,
                m_layout.height, MonitorArea(m_button), x, y);
    ::SetWindowPos(m_hwnd, nullptr, x, y, m_layout.width, m_layout.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds one tool per colour cell, with id i+1, the cell rectangle and the colour's name;
// TTS_NOPREFIX keeps any ampersand in a name literal. Without the tooltip window the popup still
// works, only without tips.
void CColorPickerPopup::AddToolTips() {
    m_tips = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    if (!m_tips)
        return;
    for (int i = 0; i < m_entries.count; ++i) {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hwnd;
        tool.uId = static_cast<UINT_PTR>(i + 1);
        tool.rect = ToRect(PickerCellRect(m_layout, i));
        tool.lpszText = const_cast<char*>(GetPickerColor(i).name);
        ::SendMessageA(m_tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

RECT CColorPickerPopup::EntryRect(int entry) const {
    if (entry == kPickerAutomatic)
        return ToRect(m_layout.automatic);
    if (entry == kPickerMoreColors)
        return ToRect(m_layout.moreColors);
    if (entry >= 0)
        return ToRect(PickerCellRect(m_layout, entry));
    // Any other negative entry gives an empty rectangle, which InvalidateEntry then skips.
    return {0, 0, 0, 0};
}

void CColorPickerPopup::InvalidateEntry(int entry) {
    RECT rc = EntryRect(entry);
    if (m_hwnd && !::IsRectEmpty(&rc))
        ::InvalidateRect(m_hwnd, &rc, FALSE);
}

// Does nothing for the entry already marked. m_choice follows colour cells and Automatic only;
// More colours and none leave it. Live preview fires only for a real choice that differs from the
// button's current colour: the button repaints at once and the parent hears Changed.
void CColorPickerPopup::Mark(int entry) {
    if (entry == m_marked)
        return;
    InvalidateEntry(m_marked);
    m_marked = entry;
    InvalidateEntry(m_marked);
    if (entry == kPickerAutomatic)
        m_choice = kAutomaticColor;
    else if (entry >= 0)
        m_choice = GetPickerColor(entry).color;
    if (m_button.GetLivePreview() && entry != kPickerMoreColors && entry != kPickerNone &&
        m_button.GetColor() != m_choice) {
        m_button.PreviewColor(m_choice);
        m_button.Notify(kPickerNotifyChanged, m_choice);
    }
}

LRESULT CALLBACK CColorPickerPopup::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE stores the popup pointer passed to CreateWindowExA; messages that arrive before
    // it find no pointer and go to default handling.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CColorPickerPopup*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        self->Paint(dc);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    // WM_PRINTCLIENT paints into the device context it brings, without BeginPaint.
    if (self && msg == WM_PRINTCLIENT) {
        self->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CColorPickerPopup::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    // Flat menus get a single grey frame, classic menus a raised edge.
    if (m_flatMenus) {
        CBrushHandle back(::CreateSolidBrush(m_menuBack));
        ::FillRect(dc, &client, back);
        ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_GRAYTEXT));
    } else {
        CBrushHandle back(::CreateSolidBrush(m_menuBack));
        ::FillRect(dc, &client, back);
        ::DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    }
    if (m_entries.automatic)
        PaintText(dc, kPickerAutomatic);
    HPALETTE old = nullptr;
    // The palette is selected only around the colour cells and only on palette devices, then put
    // back.
    if (m_palette && (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) {
        old = ::SelectPalette(dc, m_palette, FALSE);
        ::RealizePalette(dc);
    }
    for (int i = 0; i < m_entries.count; ++i)
        PaintCell(dc, i);
    if (old)
        ::SelectPalette(dc, old, FALSE);
    if (m_entries.moreColors)
        PaintText(dc, kPickerMoreColors);
}

// Paints the background, then a border and fill when the cell is marked or is the opening one (the
// marked fill wins when both), then a shadow frame 2 pixels in and the colour 3 pixels in; a cell
// 18 pixels wide gives a 14-pixel frame and a 12-pixel swatch.
void CColorPickerPopup::PaintCell(HDC dc, int index) {
    RECT rc = EntryRect(index);
    CBrushHandle back(::CreateSolidBrush(m_menuBack));
    ::FillRect(dc, &rc, back);
    if (index == m_marked || index == m_opening) {
        CBrushHandle border(::CreateSolidBrush(m_border));
        ::FrameRect(dc, &rc, border);
        RECT inner = rc;
        ::InflateRect(&inner, -1, -1);
        CBrushHandle fill(::CreateSolidBrush(index == m_marked ? m_markedFill : m_openingFill));
        ::FillRect(dc, &inner, fill);
    }
    RECT swatch = rc;
    ::InflateRect(&swatch, -2, -2);
    ::FrameRect(dc, &swatch, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::InflateRect(&swatch, -1, -1);
    CBrushHandle color(::CreateSolidBrush(GetPickerColor(index).color));
    ::FillRect(dc, &swatch, color);
}

void CColorPickerPopup::PaintText(HDC dc, int entry) {
    RECT rc = EntryRect(entry);
    CBrushHandle back(::CreateSolidBrush(m_menuBack));
    ::FillRect(dc, &rc, back);
    // The text is drawn transparent and centred on one line, in the highlight text colour when
    // marked, otherwise in the menu text colour; the previous text colour and background mode are
    // restored afterwards.
    const bool marked = entry == m_marked;
    if (marked || entry == m_opening) {
        CBrushHandle border(::CreateSolidBrush(m_border));
        ::FrameRect(dc, &rc, border);
        RECT inner = rc;
        ::InflateRect(&inner, -1, -1);
        CBrushHandle fill(::CreateSolidBrush(marked ? m_markedFill : m_openingFill));
        ::FillRect(dc, &inner, fill);
    }
    const std::string& text =
        entry == kPickerAutomatic ? m_button.GetAutomaticText() : m_button.GetMoreColorsText();
    CSelectObject font(dc, m_font ? static_cast<HGDIOBJ>(m_font.Get())
                                  : ::GetStockObject(DEFAULT_GUI_FONT));
    COLORREF oldColor = ::SetTextColor(dc, marked ? m_selectedText : m_menuText);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
}
