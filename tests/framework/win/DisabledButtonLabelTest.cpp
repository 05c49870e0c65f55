// Disabled check boxes and radio buttons of a framework dialog show their whole label: the
// greyed text reaches as far right as the same label enabled (the last letter keeps its right
// stroke: "description", not "descriptior"), starts where it did, and is still greyed, not drawn
// as enabled text.
#include "framework/win/DialogImpl.h"
#include "framework/win/DialogTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
enum : WORD { IDC_ENABLED = 100, IDC_DISABLED = 101 };

class CPlainDialog : public CDialogImpl {
public:
    CPlainDialog() : CDialogImpl(0) {}
    BEGIN_MSG_MAP(CPlainDialog)
    END_MSG_MAP()
};

// The control painted by itself into a 32-bit bitmap, as 0x00RRGGBB rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

Picture Paint(HWND control) {
    Picture picture;
    RECT client = {};
    ::GetClientRect(control, &client);
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (bitmap && bits) {
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        ::GdiFlush();
        const auto* begin = static_cast<const std::uint32_t*>(bits);
        picture.pixels.assign(begin, begin + picture.width * picture.height);
        ::SelectObject(dc, old);
    }
    if (bitmap)
        ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return picture;
}

int Lightness(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16) & 0xFF) + static_cast<int>((pixel >> 8) & 0xFF) +
           static_cast<int>(pixel & 0xFF);
}

// Ink: clearly darker than the background (the white relief under a greyed label is not ink).
bool IsInk(const Picture& picture, int x, int y) {
    return Lightness(picture.At(x, y)) < Lightness(picture.At(picture.width - 1, 0)) - 60;
}

// The right edge of the label's last upright stroke: the rightmost column with ink at least
// three pixels tall. A clipped "n" still shows the top of its arch in a column or two further
// right, so the rightmost ink of any height would not tell it from a whole one.
int RightStroke(const Picture& picture) {
    for (int x = picture.width - 1; x >= 0; --x) {
        int tall = 0;
        for (int y = 0; y < picture.height; ++y)
            tall += IsInk(picture, x, y) ? 1 : 0;
        if (tall >= 3)
            return x;
    }
    return -1;
}

// The label's first column of ink (right of the box, which is no wider than the control is
// tall).
int LeftInk(const Picture& picture) {
    for (int x = picture.height; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (IsInk(picture, x, y))
                return x;
    return -1;
}

// The darkest ink of the label (right of the box, whose frame is dark either way).
int DarkestLabelInk(const Picture& picture) {
    int darkest = 3 * 255;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 2 * picture.height; x < picture.width; ++x)
            if (IsInk(picture, x, y) && Lightness(picture.At(x, y)) < darkest)
                darkest = Lightness(picture.At(x, y));
    return darkest;
}

struct LabelCase {
    const char* name;
    DWORD type;
    const char* text;
};

TEST(DisabledButtonLabel, DisabledLabelIsWholeAndGreyed) {
    const LabelCase cases[] = {
        {"check box, symbols", BS_AUTOCHECKBOX, "Limit the number of symbols in description"},
        {"check box, lines", BS_AUTOCHECKBOX, "Limit the number of lines in description"},
        {"radio button, symbols", BS_AUTORADIOBUTTON, "Limit the number of symbols in description"},
        {"check box, with a key", BS_AUTOCHECKBOX, "Use the &proxy server for this connection"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings page's face and size; the controls wide enough for the label enabled.
        CDialogTemplate t(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 10, 10, 260, 80,
                          "Labels", "MS Shell Dlg", 8);
        const DWORD child = WS_CHILD | WS_VISIBLE;
        // The push button takes the focus, so that no focus frame is drawn round a label.
        t.AddControl(CDialogTemplate::Button, IDOK, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 200, 60,
                     50, 14, "OK");
        t.AddControl(CDialogTemplate::Button, IDC_ENABLED, child | WS_TABSTOP | c.type, 15, 10, 220,
                     10, c.text);
        t.AddControl(CDialogTemplate::Button, IDC_DISABLED,
                     child | WS_TABSTOP | WS_DISABLED | c.type, 15, 30, 220, 10, c.text);
        CPlainDialog dialog;
        HWND hwnd = dialog.CreateIndirect(t.Get(), nullptr);
        ASSERT_TRUE(hwnd);
        ::SetFocus(::GetDlgItem(hwnd, IDOK));

        const Picture enabled = Paint(::GetDlgItem(hwnd, IDC_ENABLED));
        const Picture disabled = Paint(::GetDlgItem(hwnd, IDC_DISABLED));
        ASSERT_FALSE(enabled.pixels.empty());
        ASSERT_FALSE(disabled.pixels.empty());
        const int enabledRight = RightStroke(enabled);
        const int disabledRight = RightStroke(disabled);
        ASSERT_GT(enabledRight, enabled.width / 2);
        EXPECT_GE(disabledRight, enabledRight - 1)
            << "enabled label ends at " << enabledRight << ", disabled at " << disabledRight;
        // Where the control itself puts its label.
        EXPECT_NEAR(LeftInk(disabled), LeftInk(enabled), 1);
        // Greyed: the disabled label's darkest ink is lighter than the enabled label's text.
        EXPECT_GT(DarkestLabelInk(disabled), DarkestLabelInk(enabled) + 60);
        ::DestroyWindow(hwnd);
    }
}
} // namespace
