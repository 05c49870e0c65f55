// The image button in a hidden dialog-like parent: its style after subclassing, the state
// images cut from bitmap 270 and stretched with fixed corners, the frame drawn for each
// state, a double click giving two clicks, and hover.
#include "controls/win/ImageButton.h"
#include "framework/win/Gdi.h"
#include "tests/controls/win/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImageButtonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.CreateHidden()); }
    void TearDown() override { parent.DestroyWindow(); }
    HWND MakeButton(DWORD type = BS_PUSHBUTTON, int w = 80, int h = 23) {
        return ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | type, 10, 10, w, h,
                                 parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    }
    // The colour at a point of the button drawn for an item state.
    COLORREF DrawnPixel(CImageButton& button, UINT itemState, int x, int y) {
        RECT rc = button.GetClientRect();
        CClientDC screen(button);
        CDcHandle dc(::CreateCompatibleDC(screen));
        CBitmapHandle bitmap(::CreateCompatibleBitmap(screen, rc.right, rc.bottom));
        CSelectObject select(dc, bitmap);
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_BUTTON;
        draw.CtlID = 1;
        draw.hwndItem = button;
        draw.hDC = dc;
        draw.rcItem = rc;
        draw.itemState = itemState;
        button.SendMessage(Reflected(WM_DRAWITEM), 1, reinterpret_cast<LPARAM>(&draw));
        return ::GetPixel(dc, x, y);
    }
    CNotifyRecorder parent;
};

// Border colours of the frames of bitmap 270 (see resources/tools).
const COLORREF kNormalBorder = RGB(112, 128, 152);
const COLORREF kPressedBorder = RGB(72, 88, 120);
const COLORREF kDisabledBorder = RGB(176, 176, 176);
const COLORREF kFocusedBorder = RGB(40, 96, 200);
const COLORREF kHotBorder = RGB(208, 144, 48);

} // namespace

TEST_F(ImageButtonTest, SubclassingMakesTheButtonOwnerDrawn) {
    struct Case {
        DWORD type;
        bool toggle;
        bool noToggleBit;
    } cases[] = {
        {BS_PUSHBUTTON, false, false},
        {BS_DEFPUSHBUTTON, false, false},
        {BS_CHECKBOX, true, false},
        {BS_AUTOCHECKBOX, true, true},
    };
    for (const Case& c : cases) {
        CImageButton button;
        ASSERT_TRUE(button.SubclassWindow(MakeButton(c.type)));
        const LONG style = ::GetWindowLongA(button, GWL_STYLE);
        EXPECT_EQ(style & 0xF, BS_OWNERDRAW) << c.type;
        EXPECT_EQ(button.IsToggle(), c.toggle) << c.type;
        EXPECT_EQ((style & 0x2000) != 0, c.noToggleBit) << c.type;
        button.DestroyWindow();
    }
}

TEST_F(ImageButtonTest, StateImagesFromBitmap270) {
    CImageButton button;
    ASSERT_TRUE(button.SubclassWindow(MakeButton()));
    EXPECT_FALSE(button.LoadStateImages(9999)); // no such resource
    ASSERT_TRUE(button.LoadStateImages(270));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(button.HasImage(static_cast<ButtonImage>(i))) << i;
    BITMAP bm = {};
    ::GetObjectA(button.GetImage(ButtonImage::Normal), sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 80); // made to the button's size
    EXPECT_EQ(bm.bmHeight, 23);

    // Three frames: no focused and no hot image; focus then shows the normal one.
    CImageButton three;
    ASSERT_TRUE(three.SubclassWindow(MakeButton()));
    ASSERT_TRUE(three.LoadStateImages(270, nullptr, 3));
    EXPECT_FALSE(three.HasImage(ButtonImage::Focused));
    EXPECT_FALSE(three.HasImage(ButtonImage::Hot));
}

TEST_F(ImageButtonTest, EachStateDrawsItsFrameWithFixedCorners) {
    CImageButton button;
    ASSERT_TRUE(button.SubclassWindow(MakeButton()));
    ASSERT_TRUE(button.LoadStateImages(270));
    // The left edge, half way down, is the frame's border; the corner pixel is transparent
    // and shows the face colour.
    EXPECT_EQ(DrawnPixel(button, 0, 0, 11), kNormalBorder);
    EXPECT_EQ(DrawnPixel(button, 0, 0, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(DrawnPixel(button, 0, 79, 22), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(DrawnPixel(button, 0, 2, 0), kNormalBorder); // the corner keeps its 1:1 shape
    EXPECT_EQ(DrawnPixel(button, ODS_SELECTED, 0, 11), kPressedBorder);
    EXPECT_EQ(DrawnPixel(button, ODS_FOCUS, 0, 11), kFocusedBorder);
    EXPECT_EQ(DrawnPixel(button, ODS_DISABLED, 0, 11), kDisabledBorder);

    // Hovered: the hot frame, except when disabled.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(DrawnPixel(button, 0, 0, 11), kHotBorder);
    EXPECT_EQ(DrawnPixel(button, ODS_DISABLED, 0, 11), kDisabledBorder);
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHovered());

    // A toggle in its down state shows the pressed frame.
    CImageButton toggle;
    ASSERT_TRUE(toggle.SubclassWindow(MakeButton(BS_CHECKBOX)));
    ASSERT_TRUE(toggle.LoadStateImages(270));
    toggle.SetDown(true);
    EXPECT_EQ(DrawnPixel(toggle, 0, 0, 11), kPressedBorder);
}

TEST_F(ImageButtonTest, DoubleClickGivesTwoClicks) {
    // A plain owner-drawn button reports the second press as a double click...
    HWND plain = MakeButton(BS_OWNERDRAW);
    const LPARAM at = MAKELPARAM(10, 10);
    ::SendMessageA(plain, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(plain, WM_LBUTTONUP, 0, at);
    ::SendMessageA(plain, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageA(plain, WM_LBUTTONUP, 0, at);
    int plainClicks = 0;
    for (int code : parent.commands)
        plainClicks += code == BN_CLICKED;
    EXPECT_EQ(plainClicks, 1);
    ::DestroyWindow(plain);

    // ...the image button is pressed twice.
    parent.commands.clear();
    CImageButton button;
    ASSERT_TRUE(button.SubclassWindow(MakeButton()));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button.SendMessage(WM_LBUTTONUP, 0, at);
    button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    button.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(parent.commands, (std::vector<int>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ImageButtonTest, CheckBoxTogglesUnlessAutoCheck) {
    const LPARAM at = MAKELPARAM(10, 10);
    CImageButton check;
    ASSERT_TRUE(check.SubclassWindow(MakeButton(BS_CHECKBOX)));
    check.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    check.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(check.IsDown());
    check.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    check.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(check.IsDown());

    CImageButton autoCheck;
    ASSERT_TRUE(autoCheck.SubclassWindow(MakeButton(BS_AUTOCHECKBOX)));
    autoCheck.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    autoCheck.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(autoCheck.IsDown());
}
