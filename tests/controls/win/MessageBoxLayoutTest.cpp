// Geometry of the message box with a check box, with injected text measurements (the fonts
// of the test machine do not matter): box sizes, button order and default, check box place.
#include "controls/win/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const CheckMessageBoxMetrics kScreen = {1280, 32, 32};

// Six pixels a character, 13 a line, wrapped at the box width.
SIZE Measure(const std::string& text, int width, int, UINT format) {
    int length = static_cast<int>(text.size()) * 6;
    SIZE size;
    if (format & DT_SINGLELINE || length <= width) {
        size.cx = length;
        size.cy = 13;
    } else {
        size.cx = width;
        size.cy = 13 * ((length + width - 1) / width);
    }
    return size;
}

std::string Text(int id) {
    return "t" + std::to_string(id);
}

CheckMessageBoxLayout Layout(UINT flags, const std::string& text = "Short message",
                             const std::string& caption = "Caption") {
    return LayoutCheckMessageBox(text, caption, flags, kScreen, Measure, Text);
}

const CheckMessageBoxControl* Find(const CheckMessageBoxLayout& layout, int id) {
    for (const auto& control : layout.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

// Button ids as they stand on screen, left to right.
std::vector<int> ButtonsLeftToRight(const CheckMessageBoxLayout& layout) {
    std::vector<int> ids;
    for (auto it = layout.controls.rbegin(); it != layout.controls.rend(); ++it)
        if (it->kind == CheckMessageBoxControl::Button)
            ids.push_back(it->id);
    return ids;
}

void ExpectRect(const RECT& rc, LONG left, LONG top, LONG right, LONG bottom) {
    EXPECT_EQ(rc.left, left);
    EXPECT_EQ(rc.top, top);
    EXPECT_EQ(rc.right, right);
    EXPECT_EQ(rc.bottom, bottom);
}
} // namespace

TEST(MessageBoxLayout, ShortMessageGivesTheNarrowestBox) {
    CheckMessageBoxLayout layout = Layout(MB_OK);
    EXPECT_EQ(layout.box.cx, 308);
    ExpectRect(Find(layout, IDMBTEXT)->rect, 16, 16, 308, 13 + 21);
    // Button row 24 below the text, one 82 x 23 button 88 from the right edge.
    ExpectRect(Find(layout, IDOK)->rect, 220, 58, 302, 81);
    EXPECT_EQ(layout.box.cy, 58 + 23 + 10);
    EXPECT_EQ(Find(layout, IDMBICON), nullptr);
    EXPECT_EQ(Find(layout, IDMBCHECK), nullptr);
    EXPECT_EQ(Find(layout, IDOK)->style, 0x50010001u);
    // A static drawn without prefixes: the text is shown as it was measured.
    EXPECT_EQ(Find(layout, IDMBTEXT)->style, 0x50000000u | SS_NOPREFIX);
}

TEST(MessageBoxLayout, IconWidensTheBoxAndMovesTheText) {
    CheckMessageBoxLayout layout = Layout(MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(layout.box.cx, 308 + 32 + 16);
    ExpectRect(Find(layout, IDMBICON)->rect, 8, 8, 42, 42);
    ExpectRect(Find(layout, IDMBTEXT)->rect, 56, 16, 348, 34);
    EXPECT_EQ(Find(layout, IDOK)->rect.top, 42 + 24); // below the taller icon
    EXPECT_EQ(layout.icon, MAKEINTRESOURCEA(32515));
    EXPECT_EQ(Layout(MB_ICONHAND).icon, MAKEINTRESOURCEA(32513));
    EXPECT_EQ(Layout(MB_ICONQUESTION).icon, MAKEINTRESOURCEA(32514));
    EXPECT_EQ(Layout(MB_ICONASTERISK).icon, MAKEINTRESOURCEA(32516));
    // An unrecognised icon value shows no icon but still narrows the wrap width.
    CheckMessageBoxLayout odd = Layout(0x50, std::string(200, 'x'));
    EXPECT_EQ(odd.icon, nullptr);
    EXPECT_EQ(Find(odd, IDMBICON), nullptr);
    EXPECT_EQ(Find(odd, IDMBTEXT)->rect.right, (1280 / 2 + 84 - 32) + 28);
}

TEST(MessageBoxLayout, LongTextsWrapAndWidenTheBox) {
    // The caption widens the box to its width + 78.
    EXPECT_EQ(Layout(MB_OK, "x", std::string(60, 'c')).box.cx, 360 + 78);
    // A long message wraps at half the screen + 100 and grows in height.
    CheckMessageBoxLayout layout = Layout(MB_OK, std::string(300, 'm'));
    EXPECT_EQ(Find(layout, IDMBTEXT)->rect.right, 740 + 28);
    EXPECT_EQ(Find(layout, IDMBTEXT)->rect.bottom, 3 * 13 + 21);
}

TEST(MessageBoxLayout, ButtonSetsOrderAndDefault) {
    struct Case {
        UINT flags;
        std::vector<int> buttons;
        int defaultId;
        bool hasCancel;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, false},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, true},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, false},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, true},
        {MB_YESNO, {IDYES, IDNO}, IDYES, false},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, true},
        {MB_CONTINUEABORT, {IDMBCONTINUE, IDABORT}, IDMBCONTINUE, false},
        {MB_YESNOCANCEL | MB_YESTOALL | MB_NOTOALL,
         {IDYES, IDYESTOALL, IDNO, IDNOTOALL, IDCANCEL},
         IDYES,
         true},
        {MB_YESNO | MB_YESTOALL, {IDYES, IDYESTOALL, IDNO}, IDYES, false},
        {MB_YESNO | MB_NOTOALL, {IDYES, IDNO, IDNOTOALL}, IDYES, false},
        // The extra buttons belong to the Yes/No sets only.
        {MB_OKCANCEL | MB_YESTOALL, {IDOK, IDCANCEL}, IDOK, true},
        // Set numbers without buttons of their own show one OK button.
        {6, {IDOK}, IDOK, false},
        {15, {IDOK}, IDOK, false},
        {MB_OK | MB_HELP, {IDMBHELP, IDOK}, IDOK, false},
        {MB_OK | MB_HELP | MB_DEFBUTTON2, {IDMBHELP, IDOK}, IDMBHELP, false},
        {MB_OK | MB_DEFBUTTON2, {IDOK}, IDOK, false}, // beyond the buttons: the first
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDOK, true}, // the set decides
        // A Yes/No question may name No (or Cancel) its default, counted from the left.
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, true},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, true},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES, false}, // beyond the buttons
    };
    for (const Case& c : cases) {
        CheckMessageBoxLayout layout = Layout(c.flags);
        EXPECT_EQ(ButtonsLeftToRight(layout), c.buttons) << std::hex << c.flags;
        EXPECT_EQ(layout.defaultId, c.defaultId) << std::hex << c.flags;
        EXPECT_EQ(layout.hasCancel, c.hasCancel) << std::hex << c.flags;
        int defaults = 0;
        for (const auto& control : layout.controls)
            if (control.kind == CheckMessageBoxControl::Button &&
                (control.style & BS_DEFPUSHBUTTON))
                ++defaults;
        EXPECT_EQ(defaults, 1) << std::hex << c.flags;
        EXPECT_GE(layout.box.cx, static_cast<LONG>(c.buttons.size()) * 88 + 26);
    }
}

// A text taller than the work area leaves the box no taller than the work area allows: the
// text scrolls in a read-only edit (a scroll bar wider), and the buttons and the check box stay
// inside the box. A text that fits is laid out as before.
TEST(MessageBoxLayout, TallTextScrollsInsideTheWorkArea) {
    // On a narrow screen a thousand characters wrap into some forty lines of 13 pixels.
    const std::string tall(1000, 'x');
    struct Case {
        UINT flags;
        int maxHeight;
        bool scrolls;
    } cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION, 300, true},
        {MB_OK | MB_DONTASKAGAIN, 250, true},
        {MB_YESNO, 0, false}, // no limit given
    };
    for (const Case& c : cases) {
        CheckMessageBoxMetrics screen = kScreen;
        screen.screenWidth = 100;
        screen.maxBoxHeight = c.maxHeight;
        screen.scrollBarWidth = 17;
        CheckMessageBoxLayout layout =
            LayoutCheckMessageBox(tall, "c", c.flags, screen, Measure, Text);
        EXPECT_EQ(layout.textScrolls, c.scrolls) << std::hex << c.flags;
        const CheckMessageBoxControl* text = Find(layout, IDMBTEXT);
        ASSERT_NE(text, nullptr);
        if (!c.scrolls) {
            EXPECT_GT(layout.box.cy, 450);
            EXPECT_EQ(text->style & ES_MULTILINE, 0u);
            continue;
        }
        EXPECT_LE(layout.box.cy, c.maxHeight);
        EXPECT_NE(text->style & WS_VSCROLL, 0u);
        EXPECT_NE(text->style & ES_READONLY, 0u);
        for (const auto& control : layout.controls) {
            EXPECT_LE(control.rect.bottom, layout.box.cy) << control.id;
            EXPECT_LE(control.rect.right, layout.box.cx) << control.id;
        }
    }
    // A short text under a limit is untouched.
    CheckMessageBoxMetrics screen = kScreen;
    screen.maxBoxHeight = 700;
    CheckMessageBoxLayout layout =
        LayoutCheckMessageBox("Short", "c", MB_OK, screen, Measure, Text);
    EXPECT_FALSE(layout.textScrolls);
    EXPECT_EQ(layout.box.cy, Layout(MB_OK, "Short", "c").box.cy);
}

TEST(MessageBoxLayout, FiveButtonsSetTheWidth) {
    CheckMessageBoxLayout layout = Layout(MB_YESNOCANCEL | MB_YESTOALL | MB_NOTOALL);
    EXPECT_EQ(layout.box.cx, 5 * 88 + 26);
    std::vector<LONG> lefts;
    for (int id : ButtonsLeftToRight(layout))
        lefts.push_back(Find(layout, id)->rect.left);
    EXPECT_EQ(lefts, (std::vector<LONG>{26, 114, 202, 290, 378}));
    EXPECT_EQ(Find(layout, IDYES)->text, "t528");
    EXPECT_EQ(Find(layout, IDYESTOALL)->text, "t527");
    EXPECT_EQ(Find(layout, IDNOTOALL)->text, "t525");
}

TEST(MessageBoxLayout, CheckBoxBelowTheButtons) {
    CheckMessageBoxLayout ask = Layout(MB_YESNO | MB_DONTASKAGAIN);
    const CheckMessageBoxControl* check = Find(ask, IDMBCHECK);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text, "t534");
    EXPECT_EQ(check->style, 0x50010003u);
    const int top = 34 + 24;
    // "t534" is 4 characters: 24 pixels, plus a third for the box.
    ExpectRect(check->rect, 17, top + 35, 17 + 24 + 8, top + 51);
    EXPECT_EQ(ask.box.cy, top + 59);
    EXPECT_EQ(ask.checkFlag, MB_DONTASKAGAIN);
    // The check box is the last control made.
    EXPECT_EQ(ask.controls.back().id, IDMBCHECK);

    EXPECT_EQ(Layout(MB_OK | MB_DONTTELLAGAIN).checkFlag, MB_DONTTELLAGAIN);
    EXPECT_EQ(Find(Layout(MB_OK | MB_DONTTELLAGAIN), IDMBCHECK)->text, "t535");
    // Both asked for: "ask" wins.
    EXPECT_EQ(Layout(MB_OK | MB_DONTASKAGAIN | MB_DONTTELLAGAIN).checkFlag, MB_DONTASKAGAIN);

    // A long check-box text widens the box.
    CheckMessageBoxLayout wide =
        LayoutCheckMessageBox("m", "c", MB_OK | MB_DONTASKAGAIN, kScreen, Measure, [](int id) {
            return id == 534 ? std::string(80, 'k') : std::string("b");
        });
    EXPECT_EQ(wide.box.cx, 17 + 480 + 160);
}

// The message was cut to 1,023 bytes before layout, so the scrolling text never saw a long one:
// the end of a question ("Allow these actions?") and whatever stood after the cut were gone.
// The message is laid out whole and scrolls; only the caption and button texts are cut.
TEST(MessageBoxLayout, MessagesAreNeverCutOnlyTheCaption) {
    const std::string message = std::string(10000, 'a') + "\nAllow these actions?";
    CheckMessageBoxMetrics screen = kScreen;
    screen.maxBoxHeight = 700;
    screen.scrollBarWidth = 17;
    CheckMessageBoxLayout layout =
        LayoutCheckMessageBox(message, std::string(2000, 'c'), MB_YESNO, screen, Measure, Text);
    EXPECT_EQ(Find(layout, IDMBTEXT)->text, message);
    EXPECT_TRUE(layout.textScrolls);
    EXPECT_LE(layout.box.cy, 700);

    // A short one is not touched either.
    EXPECT_EQ(Find(Layout(MB_OK, std::string(1500, 'b')), IDMBTEXT)->text, std::string(1500, 'b'));
}

TEST(MessageBoxLayout, DialogUnits) {
    LONG base = MAKELONG(8, 16);
    RECT rc = {16, 16, 308, 35};
    RECT du = ToDialogUnits(rc, base);
    ExpectRect(du, 8, 8, 154, 17);
    SIZE size = ToDialogUnits(SIZE{308, 91}, base);
    EXPECT_EQ(size.cx, 154);
    EXPECT_EQ(size.cy, 45);
}
