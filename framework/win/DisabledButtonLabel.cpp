/*
 * Subclasses check boxes and radio buttons. While one is disabled and has a layout that Covers
 * accepts, it lets the control paint as usual, fills the label area beside the box with the
 * parent's static brush, and redraws the text greyed through DrawStateW. The callback draws into a
 * bitmap as wide as that whole area. A text change while disabled forces a repaint, and the
 * subclass is removed on WM_NCDESTROY.
 */
#include "framework/win/DisabledButtonLabel.h"

#include <commctrl.h>

#include <string>

namespace {
// Because the procedure and id are always the same, attaching a control twice updates the existing
// subclass instead of stacking a second one.
const UINT_PTR kSubclassId = 0x4C42; // one per control, whoever attaches it

// The DrawStateW callback: `text` is the wide string and `format` the DrawText flags, drawn into a
// bitmap of cx by cy.
BOOL CALLBACK DrawLabelText(HDC dc, LPARAM text, WPARAM format, int cx, int cy) {
    RECT area = {0, 0, cx, cy};
    ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text), -1, &area, static_cast<UINT>(format));
    return TRUE;
}

bool IsBoxButton(LONG style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

BOOL CALLBACK AttachChild(HWND child, LPARAM) {
    CDisabledButtonLabel::Attach(child);
    return TRUE;
}
} // namespace

void CDisabledButtonLabel::AttachAll(HWND parent) {
    if (parent)
        ::EnumChildWindows(parent, AttachChild, 0);
}

bool CDisabledButtonLabel::Attach(HWND button) {
    // Longer class names are cut to 15 characters and then fail the comparison.
    char name[16] = {};
    ::GetClassNameA(button, name, sizeof name);
    if (::lstrcmpiA(name, "Button") != 0 || !IsBoxButton(::GetWindowLongA(button, GWL_STYLE)))
        return false;
    return ::SetWindowSubclass(button, SubclassProc, kSubclassId, 0) != FALSE;
}

bool CDisabledButtonLabel::Covers(HWND button) {
    const LONG style = ::GetWindowLongA(button, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongA(button, GWL_EXSTYLE);
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so only the default or an explicit left
    // alignment passes; vertically, only the default or BS_VCENTER passes.
    const LONG across = style & BS_CENTER;  // BS_LEFT, BS_RIGHT or both
    const LONG upDown = style & BS_VCENTER; // BS_TOP, BS_BOTTOM or both
    return IsBoxButton(style) && !(style & (BS_PUSHLIKE | BS_LEFTTEXT | BS_MULTILINE)) &&
           !(style & (BS_ICON | BS_BITMAP)) && (across == 0 || across == BS_LEFT) &&
           (upDown == 0 || upDown == BS_VCENTER) &&
           !(exStyle & (WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LAYOUTRTL));
}

void CDisabledButtonLabel::DrawLabel(HWND button, HDC dc) {
    const int length = ::GetWindowTextLengthW(button);
    if (length <= 0)
        return;
    std::wstring text;
    try {
        text.assign(static_cast<std::size_t>(length) + 1, L'\0');
    } catch (...) {
        return; // no memory for the text: the control's own drawing stands
    }
    // Shrinks to the number of characters actually copied, which may be fewer than the length
    // reported earlier.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(button, &text[0], length + 1)));
    RECT client = {};
    ::GetClientRect(button, &client);

    const int saved = ::SaveDC(dc);
    if (HFONT font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)))
        ::SelectObject(dc, font);
    // The box and the gap after it, as the control lays them out: a box of 12 pixels at 96
    // DPI plus its edge, half the width of a digit, and a pixel kept for the focus frame.
    int digit = 0;
    ::GetCharWidthW(dc, L'0', L'0', &digit);
    // For example, at 96 DPI with a 7-pixel digit this is 12 + 1 + 3 + 1 = 17 pixels from the left
    // edge.
    const int left = ::MulDiv(12, ::GetDeviceCaps(dc, LOGPIXELSX), 96) + 1 + digit / 2 + 1;
    if (left >= client.right) {
        ::RestoreDC(dc, saved);
        return;
    }

    // The brush the parent hands to static controls is used as the background that erases the
    // control's own text.
    HWND parent = ::GetParent(button);
    if (!parent)
        parent = button;
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(parent, WM_CTLCOLORSTATIC,
                                                          reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(button)));

    UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    // The ampersand underline is hidden while the window hides keyboard cues.
    if (::SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL)
        format |= DT_HIDEPREFIX;
    RECT need = {0, 0, client.right - left, client.bottom};
    ::DrawTextW(dc, text.c_str(), -1, &need, format | DT_CALCRECT);
    const int height = need.bottom - need.top;
    // Centred vertically: for a client area 20 pixels high and text 13 pixels high, top is 3.
    const int top = (client.bottom - height) / 2;

    RECT label = {left, 0, client.right, client.bottom};
    ::FillRect(dc, &label, brush);
    ::DrawStateW(dc, nullptr, DrawLabelText, reinterpret_cast<LPARAM>(text.c_str()), format, left,
                 top, client.right - left, height, DST_COMPLEX | DSS_DISABLED);
    ::RestoreDC(dc, saved);
}

LRESULT CALLBACK CDisabledButtonLabel::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        // Enabled controls and layouts that are not covered keep the control's own drawing
        // untouched.
        if (::IsWindowEnabled(hwnd) || !Covers(hwnd))
            break;
        {
            PAINTSTRUCT paint = {};
            HDC dc = reinterpret_cast<HDC>(wParam);
            // WM_PAINT may arrive without a DC, and then BeginPaint supplies one. WM_PRINTCLIENT
            // always brings its own DC.
            const bool own = !dc;
            if (own)
                dc = ::BeginPaint(hwnd, &paint);
            ::DefSubclassProc(hwnd, msg, reinterpret_cast<WPARAM>(dc), lParam);
            DrawLabel(hwnd, dc);
            if (own)
                ::EndPaint(hwnd, &paint);
        }
        return 0;
    case WM_SETTEXT:
        // The control draws its new text at once, past WM_PAINT.
        if (!::IsWindowEnabled(hwnd) && Covers(hwnd)) {
            const LRESULT result = ::DefSubclassProc(hwnd, msg, wParam, lParam);
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return result;
        }
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}
