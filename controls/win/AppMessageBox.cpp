/*
 * Shows the program's message boxes as dialogs built in memory. AppMessageBox picks the title and
 * font and has LayoutCheckMessageBox measure the text on a screen DC; RunCheckMessageBox turns
 * that layout into a dialog template and runs it modally. A BoxState on RunCheckMessageBox's stack
 * reaches the dialog procedure through the WM_INITDIALOG parameter and DWLP_USER, and lives as
 * long as the modal call. The icon control is subclassed to draw the icon itself, its old
 * procedure and icon kept as window properties until WM_NCDESTROY. A stop icon with a system-modal
 * request goes to MessageBoxA instead.
 */
#include "controls/win/AppMessageBox.h"

#include "controls/win/LanguageTable.h"
#include "framework/QuestionGate.h"
#include "framework/win/DialogTemplate.h"
#include "framework/win/Gdi.h"
#include "framework/win/Handle.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {
// What one open box needs in its dialog procedure.
struct BoxState {
    // Points at the caller's layout, which outlives the modal dialog.
    const CheckMessageBoxLayout* layout;
    HFONT font;
    HICON icon;
};

const char kIconProcProperty[] = "GpMessageBoxIconProc";
const char kIconProperty[] = "GpMessageBoxIcon";

LRESULT CALLBACK MessageBoxIconProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The procedure saved when the control was subclassed; null before that property is set, in
    // which case messages go to DefWindowProcA.
    auto original = reinterpret_cast<WNDPROC>(::GetPropA(hwnd, kIconProcProperty));
    if (msg == WM_PAINT) {
        PAINTSTRUCT paint;
        // Draws the icon at the control's top-left corner in place of the static control's own
        // painting.
        HDC dc = ::BeginPaint(hwnd, &paint);
        if (HICON icon = static_cast<HICON>(::GetPropA(hwnd, kIconProperty)))
            ::DrawIcon(dc, 0, 0, icon);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    // On the last message both properties are removed and the old procedure restored before
    // forwarding.
    if (msg == WM_NCDESTROY) {
        ::RemovePropA(hwnd, kIconProcProperty);
        ::RemovePropA(hwnd, kIconProperty);
        if (original)
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    return original ? ::CallWindowProcA(original, hwnd, msg, wParam, lParam)
                    : ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A command ends the box only when it comes from an id the layout created as a button.
bool IsBoxButton(const CheckMessageBoxLayout& layout, int id) {
    for (const auto& control : layout.controls)
        if (control.kind == CheckMessageBoxControl::Button && control.id == id)
            return true;
    return false;
}

void OnInitBox(HWND box, const BoxState& state) {
    const CheckMessageBoxLayout& layout = *state.layout;
    // Every control except the icon is given the message font.
    for (const auto& control : layout.controls) {
        if (control.kind == CheckMessageBoxControl::Icon)
            continue;
        if (HWND item = ::GetDlgItem(box, control.id))
            ::SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    ::CheckDlgButton(box, IDMBCHECK, BST_UNCHECKED);
    if (HWND button = ::GetDlgItem(box, layout.defaultId))
        ::SetFocus(button);
    // A box with buttons but no Cancel greys the close command, because IDCANCEL then ends
    // nothing.
    if (!layout.hasCancel && layout.buttonSet != 0) {
        if (HMENU menu = ::GetSystemMenu(box, FALSE))
            ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    HWND iconControl = ::GetDlgItem(box, IDMBICON);
    if (state.icon && iconControl) {
        ::SetPropA(iconControl, kIconProperty, state.icon);
        // The icon property is set before the procedure is swapped, so the first WM_PAINT finds
        // it.
        LONG_PTR original = ::SetWindowLongPtrA(iconControl, GWLP_WNDPROC,
                                                reinterpret_cast<LONG_PTR>(MessageBoxIconProc));
        ::SetPropA(iconControl, kIconProcProperty, reinterpret_cast<HANDLE>(original));
    }
}

INT_PTR CALLBACK CheckMessageBoxDlgProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        ::SetWindowLongPtrA(box, DWLP_USER, lParam);
        OnInitBox(box, *reinterpret_cast<const BoxState*>(lParam));
        return FALSE; // the focus is on the default button
    }
    auto* state = reinterpret_cast<const BoxState*>(::GetWindowLongPtrA(box, DWLP_USER));
    if (!state || msg != WM_COMMAND)
        return FALSE;
    const CheckMessageBoxLayout& layout = *state->layout;
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        // The Cancel button, Escape and the close box.
        if (layout.hasCancel)
            ::EndDialog(box, IDCANCEL);
        else if (layout.buttonSet == 0)
            ::EndDialog(box, IDOK);
        // IDCANCEL is always consumed, even when it does not end the box.
        return TRUE;
    }
    // Close, help and the checkbox itself never end the box, nor does any notification other than
    // a click.
    if (id == IDCLOSE || id == IDMBHELP || id == IDMBCHECK || HIWORD(wParam) != BN_CLICKED ||
        !IsBoxButton(layout, id))
        return FALSE;
    int result = id;
    // The checkbox state is ORed into the button id, e.g. IDYES with the box checked returns IDYES
    // | checkFlag.
    if (layout.checkFlag && ::IsDlgButtonChecked(box, IDMBCHECK) == BST_CHECKED)
        result |= static_cast<int>(layout.checkFlag);
    ::EndDialog(box, result);
    return TRUE;
}

// A multi-line edit breaks lines only at CR LF.
std::string EditLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone LF becomes CR LF and an existing CR LF is kept, e.g. "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The client height a box may take inside the work area of the screen it is centred on.
int MaxBoxHeight(HWND owner) {
    // The primary screen's height serves if neither call below fills the area.
    RECT area = {0, 0, 0, ::GetSystemMetrics(SM_CYSCREEN)};
    HMONITOR monitor = ::MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (monitor && ::GetMonitorInfoA(monitor, &info))
        area = info.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int chrome = ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME);
    // Never less than 120, however small the work area.
    return std::max(static_cast<int>(area.bottom - area.top) - chrome, 120);
}

SIZE MeasureWithFont(HDC dc, const std::string& text, int width, int height, UINT format) {
    RECT rc = {0, 0, width, height};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    // The rectangle as DrawTextA leaves it is the measured size; the layout chooses the format
    // flags.
    SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
    return size;
}
} // namespace

int RunCheckMessageBox(HWND owner, const std::string& caption, UINT flags,
                       const CheckMessageBoxLayout& layout, HFONT font) {
    // Only allocation failure is caught, and it answers like Cancel.
    try {
        // The layout works in pixels; the template needs dialog units, converted with the system
        // base units.
        const LONG base = ::GetDialogBaseUnits();
        const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                            DS_CENTER | ((flags & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
        SIZE box = ToDialogUnits(layout.box, base);
        CDialogTemplate dialogTemplate(style, 0, 0, 0, static_cast<short>(box.cx),
                                       static_cast<short>(box.cy), caption.substr(0, 1023));
        for (const auto& control : layout.controls) {
            RECT rc = ToDialogUnits(control.rect, base);
            CDialogTemplate::ControlClass kind = CDialogTemplate::Button;
            std::string text = control.text;
            // Text that must scroll becomes an edit control with CR LF line breaks, icon and other
            // text become statics, and every other kind stays a button.
            if (control.kind == CheckMessageBoxControl::Text && layout.textScrolls) {
                kind = CDialogTemplate::Edit;
                text = EditLineBreaks(text);
            } else if (control.kind == CheckMessageBoxControl::Icon ||
                       control.kind == CheckMessageBoxControl::Text) {
                kind = CDialogTemplate::Static;
            }
            dialogTemplate.AddControl(kind, static_cast<WORD>(control.id), control.style,
                                      static_cast<short>(rc.left), static_cast<short>(rc.top),
                                      static_cast<short>(rc.right - rc.left),
                                      static_cast<short>(rc.bottom - rc.top), text);
        }
        // layout.icon names a predefined system icon, loaded with a null instance.
        BoxState state = {&layout, font, layout.icon ? ::LoadIconA(nullptr, layout.icon) : nullptr};
        INT_PTR result =
            ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), dialogTemplate.Get(), owner,
                                      CheckMessageBoxDlgProc, reinterpret_cast<LPARAM>(&state));
        // A box that could not be shown answers like Cancel, never like a yes.
        return result <= 0 ? IDCANCEL : static_cast<int>(result);
    } catch (const std::bad_alloc&) {
        return IDCANCEL;
    }
}

int AppMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    // Without an owner the box is owned by the desktop.
    if (!owner)
        owner = ::GetDesktopWindow();
    // While the box is open, requests that would change what it asks about wait.
    CQuestionGate::Scope question;
    // An empty caption is replaced with the error caption, and any title is cut to
    // kMessageBoxTextLimit.
    std::string title = caption.empty() ? LoadUiString(IDS_ERROR_CAPTION) : caption;
    if (title.size() > kMessageBoxTextLimit)
        title.resize(kMessageBoxTextLimit);

    // Stop icon plus system-modal goes to the system box, with the program's own MB_APPFLAGS bits
    // removed.
    if ((flags & MB_ICONHAND) == MB_ICONHAND && (flags & MB_SYSTEMMODAL))
        return ::MessageBoxA(owner, text.c_str(), title.c_str(), flags & ~MB_APPFLAGS);

    // The size that every system version accepts (without the padded-border field).
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    HFONT font = nullptr;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        font = ::CreateFontIndirectA(&metrics.lfMessageFont);
    // fontOwner takes the created font before the fallback is substituted, so the stock font is
    // never handed to it.
    CFontHandle fontOwner(font);
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));

    CheckMessageBoxLayout layout;
    {
        // The braces end the DC and its font selection before the box runs.
        CScreenDC dc;
        CSelectObject select(dc, font);
        CheckMessageBoxMetrics screen = {
            ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CXICON),
            ::GetSystemMetrics(SM_CYICON), MaxBoxHeight(owner), ::GetSystemMetrics(SM_CXVSCROLL)};
        // The measuring lambda draws on this DC with the message font selected.
        layout = LayoutCheckMessageBox(
            text, title, flags, screen,
            [&](const std::string& s, int width, int height, UINT format) {
                return MeasureWithFont(dc, s, width, height, format);
            },
            [](int id) { return LoadUiString(id); });
    }
    return RunCheckMessageBox(owner, title, flags, layout, font);
}

int MessageBoxFromResources(HWND owner, int textId, int captionId, UINT flags) {
    // captionId 0 gives an empty caption, which AppMessageBox replaces with the error caption.
    std::string caption = captionId ? LoadResourceString(captionId) : std::string();
    return AppMessageBox(owner, LoadResourceString(textId), caption, flags);
}
