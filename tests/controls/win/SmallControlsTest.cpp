// The etched line's orientation read back from its rendered pixels, and the font combo box's
// item heights and drawing.
#include "controls/win/EtchedLine.h"
#include "controls/win/FontComboBox.h"
#include "framework/win/Gdi.h"
#include "tests/controls/win/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The line rendered into a bitmap first filled with a marker colour.
struct Rendered {
    int w, h;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};
const COLORREF kMarker = RGB(255, 0, 0);

Rendered Render(CEtchedLine& line) {
    RECT rc = line.GetClientRect();
    Rendered out{rc.right, rc.bottom, {}};
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, out.w, out.h));
    CSelectObject select(dc, bitmap);
    CBrushHandle marker(::CreateSolidBrush(kMarker));
    ::FillRect(dc, &rc, marker);
    line.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.pixels.push_back(::GetPixel(dc, x, y));
    return out;
}

} // namespace

TEST(EtchedLine, OrientationFromTheRenderedBitmap) {
    CNotifyRecorder parent;
    ASSERT_TRUE(parent.CreateHidden());
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);

    CEtchedLine vertical;
    ASSERT_TRUE(vertical.Create(parent, RECT{0, 0, 2, 100}));
    EXPECT_TRUE(::GetWindowLongA(vertical, GWL_STYLE) & SS_NOTIFY);
    Rendered v = Render(vertical);
    EXPECT_EQ(v.At(0, 50), shadow); // left column: shadow
    EXPECT_EQ(v.At(1, 50), light);  // right column: highlight
    EXPECT_EQ(v.At(0, 99), light);  // the bottom edge

    CEtchedLine horizontal;
    ASSERT_TRUE(horizontal.Create(parent, RECT{0, 0, 100, 2}));
    Rendered h = Render(horizontal);
    EXPECT_EQ(h.At(50, 0), shadow); // top row
    EXPECT_EQ(h.At(50, 1), light);  // bottom row

    // A square is horizontal: a 2-pixel band across the middle, the rest untouched.
    CEtchedLine square;
    ASSERT_TRUE(square.Create(parent, RECT{0, 0, 20, 20}));
    Rendered s = Render(square);
    EXPECT_EQ(s.At(5, 9), shadow);
    EXPECT_EQ(s.At(5, 10), light);
    EXPECT_EQ(s.At(10, 5), kMarker);
    EXPECT_EQ(s.At(10, 15), kMarker);

    // Raised: the colours swap.
    vertical.SetSunken(false);
    Rendered raised = Render(vertical);
    EXPECT_EQ(raised.At(0, 50), light);
    EXPECT_EQ(raised.At(1, 50), shadow);
    parent.DestroyWindow();
}

namespace {
FontRecord MakeRecord(const char* face, int height, DWORD type) {
    FontRecord r;
    r.font.lfHeight = height;
    r.font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(r.font.lfFaceName, face);
    CClientDC dc(nullptr);
    CFontHandle font(::CreateFontIndirectA(&r.font));
    CSelectObject select(dc, font);
    ::GetTextMetricsA(dc, &r.metrics);
    r.type = type;
    return r;
}
} // namespace

TEST(FontComboBox, PreviewItemsAreAsTallAsTheirFontPlusOne) {
    CNotifyRecorder parent;
    ASSERT_TRUE(parent.CreateHidden());
    HWND combo = ::CreateWindowExA(
        0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, 10, 10,
        200, 300, parent, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    CFontComboBox fonts;
    ASSERT_TRUE(fonts.SubclassWindow(combo));
    EXPECT_TRUE(fonts.GetTrueTypeIcon());
    EXPECT_TRUE(fonts.GetSecondTypeIcon());
    fonts.SetOptions(kFontComboIcons | kFontComboPreview);
    FontRecord small = MakeRecord("Tahoma", -11, 4);
    FontRecord large = MakeRecord("Tahoma", -30, 4);
    // Without CBS_HASSTRINGS the record is the item and is measured as it is added.
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&small));
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&large));
    EXPECT_EQ(::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), small.metrics.tmHeight + 1);
    EXPECT_EQ(::SendMessageA(combo, CB_GETITEMHEIGHT, 1, 0), large.metrics.tmHeight + 1);

    // Drawing an item: the highlight behind a selected list item, the icon at the left.
    CClientDC screen(nullptr);
    CDcHandle dc(::CreateCompatibleDC(screen));
    CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, 200, 20));
    CSelectObject select(dc, bitmap);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_COMBOBOX;
    draw.hwndItem = combo;
    draw.hDC = dc;
    draw.itemID = 0;
    draw.itemData = reinterpret_cast<ULONG_PTR>(&small);
    draw.rcItem = RECT{0, 0, 200, 20};
    draw.itemState = ODS_SELECTED;
    fonts.SendMessage(Reflected(WM_DRAWITEM), 3, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(::GetPixel(dc, 1, 10), ::GetSysColor(COLOR_HIGHLIGHT));
    draw.itemState = ODS_SELECTED | ODS_COMBOBOXEDIT; // the edit part is never highlighted
    fonts.SendMessage(Reflected(WM_DRAWITEM), 3, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(::GetPixel(dc, 1, 10), ::GetSysColor(COLOR_WINDOW));
    parent.DestroyWindow();
}
