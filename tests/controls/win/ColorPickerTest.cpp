// The colour picker in a hidden parent that records its notifications: the popup driven by
// keys posted before the click (its own loop reads them), the entry it opens on, the walk
// from the last colour through "More Colors..." and "Automatic" to the first, accept and
// cancel sequences with and without live preview, and the colour dialog cancelled.
#include "controls/win/ColorPickerButton.h"
#include "controls/win/ColorPickerPopup.h"
#include "framework/win/DialogDriver.h"
#include "tests/controls/win/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kId = 42;

struct Note {
    UINT code;
    COLORREF color;
};

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateHidden());
        parent.recordBytes = sizeof(NMCOLORPICKER);
        HWND hwnd =
            ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 60,
                              22, parent, reinterpret_cast<HMENU>(kId), nullptr, nullptr);
        ASSERT_TRUE(picker.SubclassWindow(hwnd));
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Posts the keys, clicks the button and returns the notifications of the run.
    std::vector<Note> Run(std::vector<WPARAM> keys) {
        for (WPARAM key : keys)
            ::PostMessageA(picker, WM_KEYDOWN, key, 0);
        parent.notes.clear();
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(kId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(picker.m_hWnd));
        std::vector<Note> notes;
        for (const RecordedNotify& n : parent.notes)
            notes.push_back({static_cast<UINT>(n.code), static_cast<COLORREF>(n.first)});
        return notes;
    }
    static std::vector<UINT> Codes(const std::vector<Note>& notes) {
        std::vector<UINT> codes;
        for (const Note& n : notes)
            codes.push_back(n.code);
        return codes;
    }

    CNotifyRecorder parent;
    CColorPickerButton picker;
};

const COLORREF kRed = RGB(0xFF, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kBrown = RGB(0xA5, 0x2A, 0x00);

} // namespace

TEST_F(ColorPickerTest, TextsAndStyle) {
    EXPECT_EQ(picker.GetAutomaticText(), "Automatic");
    EXPECT_EQ(picker.GetMoreColorsText(), "More Colors...");
    EXPECT_EQ(picker.GetColor(), kAutomaticColor);
    EXPECT_EQ(picker.GetAutomaticColor(), ::GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(::GetWindowLongA(picker, GWL_STYLE) & 0xF, BS_OWNERDRAW);
}

TEST_F(ColorPickerTest, RightFromTheLastColourWalksThroughMoreAndAutomatic) {
    picker.SetColor(kWhite); // cell 39
    // More Colors..., Automatic, Black; Enter accepts black.
    std::vector<Note> notes = Run({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN});
    EXPECT_EQ(Codes(notes), (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyChanged,
                                               kPickerNotifyClosed, kPickerNotifyAccepted}));
    EXPECT_EQ(notes[0].color, kWhite);
    EXPECT_EQ(notes[1].color, kBlack);
    EXPECT_EQ(picker.GetColor(), kBlack);
    EXPECT_FALSE(picker.IsPopupOpen());
    EXPECT_EQ(CColorPickerPopup::Current(), nullptr);

    // From Red (16) one row down is "Aqua" (24 is pink): Down moves by 8.
    picker.SetColor(kRed);
    Run({VK_DOWN, VK_SPACE});
    EXPECT_EQ(picker.GetColor(), GetPickerColor(24).color);
    // Opening on automatic and pressing Enter keeps automatic: no change notice.
    picker.SetColor(kAutomaticColor);
    notes = Run({VK_RETURN});
    EXPECT_EQ(Codes(notes), (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyClosed,
                                               kPickerNotifyAccepted}));
    EXPECT_EQ(picker.GetColor(), kAutomaticColor);
    // Left from automatic goes to "More Colors..."; Left again to the last cell.
    notes = Run({VK_LEFT, VK_LEFT, VK_RETURN});
    EXPECT_EQ(picker.GetColor(), kWhite);
}

TEST_F(ColorPickerTest, EscapeCancelsWithAndWithoutLivePreview) {
    picker.SetColor(kRed);
    std::vector<Note> notes = Run({VK_RIGHT, VK_RIGHT, VK_ESCAPE});
    EXPECT_EQ(Codes(notes), (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyClosed,
                                               kPickerNotifyCancelled}));
    EXPECT_EQ(picker.GetColor(), kRed);

    picker.SetLivePreview(true);
    notes = Run({VK_RIGHT, VK_RIGHT, VK_ESCAPE});
    // Each move shows its colour, then the opening colour comes back.
    EXPECT_EQ(Codes(notes), (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyChanged,
                                               kPickerNotifyChanged, kPickerNotifyChanged,
                                               kPickerNotifyClosed, kPickerNotifyCancelled}));
    EXPECT_EQ(notes[1].color, GetPickerColor(17).color);
    EXPECT_EQ(notes[2].color, GetPickerColor(18).color);
    EXPECT_EQ(notes[3].color, kRed);
    EXPECT_EQ(picker.GetColor(), kRed);

    // Accepting with live preview: the move, then the accepted colour differs from the one
    // the popup opened with.
    notes = Run({VK_LEFT, VK_RETURN});
    EXPECT_EQ(Codes(notes),
              (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyChanged, kPickerNotifyChanged,
                                 kPickerNotifyClosed, kPickerNotifyAccepted}));
    EXPECT_EQ(picker.GetColor(), GetPickerColor(15).color);
}

TEST_F(ColorPickerTest, HiddenEntriesAndTheColourDialog) {
    // Without "Automatic", Right from "More Colors..." goes to the first cell.
    picker.SetTexts("", "More Colors...");
    picker.SetColor(RGB(1, 2, 3)); // not in the palette: opens on "More Colors..."
    Run({VK_RIGHT, VK_RETURN});
    EXPECT_EQ(picker.GetColor(), kBlack);

    // "More Colors..." accepted opens the colour dialog; its Cancel cancels the run.
    picker.SetTexts("Automatic", "More Colors...");
    picker.SetColor(kBrown);
    int dialogs = 0;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        ++dialogs;
        d.Click(IDCANCEL);
    });
    std::vector<Note> notes = Run({VK_LEFT, VK_LEFT, VK_LEFT, VK_RETURN});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Codes(notes), (std::vector<UINT>{kPickerNotifyOpening, kPickerNotifyClosed,
                                               kPickerNotifyCancelled}));
    EXPECT_EQ(picker.GetColor(), kBrown);
}

namespace {
HWND g_seen = nullptr;
RECT g_popup = {};
// Runs inside the popup's loop (which dispatches timer messages): looks, then ends it.
void CALLBACK LookAtPopup(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = CColorPickerPopup::Current();
    if (popup && !g_seen) {
        g_seen = popup;
        ::GetWindowRect(popup, &g_popup);
        ::PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}
} // namespace

TEST_F(ColorPickerTest, PopupSitsBelowTheButtonAndAboveNearTheBottom) {
    UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &LookAtPopup);
    ::SetWindowPos(parent, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Run({});
    RECT button = picker.GetWindowRect();
    ASSERT_TRUE(g_seen);
    EXPECT_EQ(g_popup.left, button.left);
    EXPECT_EQ(g_popup.top, button.bottom);
    EXPECT_EQ(g_popup.right - g_popup.left, 144 + 2 * ::GetSystemMetrics(SM_CXEDGE));

    // Near the bottom of the screen the popup opens above the button.
    g_seen = nullptr;
    const int screenBottom = ::GetSystemMetrics(SM_CYSCREEN);
    ::SetWindowPos(parent, nullptr, 100, screenBottom - 50, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Run({});
    button = picker.GetWindowRect();
    ASSERT_TRUE(g_seen);
    EXPECT_EQ(g_popup.bottom, button.top);
    ::KillTimer(nullptr, timer);
}

namespace {
WPARAM g_button = 0;
POINT g_at = {};
// Inside the popup's loop: a mouse message at a point of the popup's client area.
void CALLBACK ClickPopup(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = CColorPickerPopup::Current();
    if (!popup)
        return;
    ::KillTimer(nullptr, id);
    ::PostMessageA(popup, WM_MOUSEMOVE, 0, MAKELPARAM(g_at.x, g_at.y));
    ::PostMessageA(popup, static_cast<UINT>(g_button), 0, MAKELPARAM(g_at.x, g_at.y));
}
} // namespace

TEST_F(ColorPickerTest, MouseReleasePicksRightButtonCancels) {
    // Without the text entries the grid starts at the edge: cell 9 is in the second row.
    picker.SetTexts("", "");
    picker.SetColor(kRed);
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    g_button = WM_LBUTTONUP;
    g_at = {edgeX + 18 + 9, edgeY + 18 + 9};
    ::SetTimer(nullptr, 0, 10, &ClickPopup);
    std::vector<Note> notes = Run({});
    EXPECT_EQ(Codes(notes).back(), kPickerNotifyAccepted);
    EXPECT_EQ(picker.GetColor(), GetPickerColor(9).color);

    g_button = WM_RBUTTONDOWN;
    ::SetTimer(nullptr, 0, 10, &ClickPopup);
    notes = Run({});
    EXPECT_EQ(Codes(notes).back(), kPickerNotifyCancelled);
    EXPECT_EQ(picker.GetColor(), GetPickerColor(9).color);

    // A release outside every entry accepts nothing.
    g_button = WM_LBUTTONUP;
    g_at = {-20, -20};
    ::SetTimer(nullptr, 0, 10, &ClickPopup);
    notes = Run({});
    EXPECT_EQ(Codes(notes).back(), kPickerNotifyCancelled);
}
