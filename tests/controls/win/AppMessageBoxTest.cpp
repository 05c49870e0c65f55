// The message box driven by the dialog driver: the result of every button set and flag, with
// and without the check box, Escape and the close box, a box opened from inside another, the
// platform box for system-modal errors, and the texts it shows.
#include "controls/win/AppMessageBox.h"
#include "controls/win/LanguageTable.h"
#include "framework/win/DialogDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// What the script does with the box: optionally tick the check box, then one action.
enum Action { Click, PressEscape, CloseBox, CancelCommandThenClick };

// One scripted run of the box: the flags passed, whether to tick the check box first, the closing
// action, and the result AppMessageBox must return.
struct Case {
    const char* name;
    UINT flags;
    bool tick;
    Action action;
    int id; // the button clicked (after an ignored Escape/close for CancelCommandThenClick)
    int expected;
};

// Records what the script reads from the box before it acts. survivedCancel records whether the
// window still existed after an IDCANCEL command and a close.
struct Seen {
    std::vector<std::string> buttons; // texts left to right
    std::string checkText;
    std::string caption;
    std::string text;
    int focus = 0;
    bool closeGreyed = false;
    bool survivedCancel = false;
};

// Collects the push-button captions in screen order. The check box is also of class Button, so it
// is skipped by its id IDMBCHECK. Sorting by left edge gives left-to-right order whatever the
// child window order.
std::vector<std::string> ButtonTexts(HWND box) {
    struct Button {
        LONG left;
        std::string text;
    };
    std::vector<Button> found;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = {};
        ::GetClassNameA(child, cls, sizeof(cls));
        int id = ::GetDlgCtrlID(child);
        if (lstrcmpiA(cls, "Button") != 0 || id == IDMBCHECK)
            continue;
        RECT rc;
        ::GetWindowRect(child, &rc);
        char text[64] = {};
        ::GetWindowTextA(child, text, sizeof(text));
        found.push_back({rc.left, text});
    }
    std::sort(found.begin(), found.end(),
              [](const Button& a, const Button& b) { return a.left < b.left; });
    std::vector<std::string> texts;
    for (const Button& b : found)
        texts.push_back(b.text);
    return texts;
}

// Opens the box with fixed text and the given caption. The driver's callback runs while the box is
// up: it first records everything into seen, then ticks and closes the box as the case says. The
// box's return value is the result checked.
int RunBox(const Case& c, Seen& seen, const std::string& caption = "Caption") {
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        seen.buttons = ButtonTexts(d.Hwnd());
        seen.checkText = d.HasItem(IDMBCHECK) ? d.Text(IDMBCHECK) : "";
        seen.caption = d.Caption();
        seen.text = d.Text(IDMBTEXT);
        seen.focus = d.FocusId();
        seen.closeGreyed = d.IsCloseGreyed();
        // The tick must come before the closing action, since the check box's flag joins the
        // result only at that point.
        if (c.tick)
            d.Click(IDMBCHECK);
        switch (c.action) {
        case Click:
            d.Click(c.id);
            break;
        case PressEscape:
            d.PressEscape();
            break;
        case CloseBox:
            d.Close();
            break;
        case CancelCommandThenClick:
            // What Escape and the close box send; this set must ignore it.
            ::SendMessageA(d.Hwnd(), WM_COMMAND, IDCANCEL, 0);
            // After the cancel command and the close, the box must still be up, so that the click
            // that follows decides the result.
            d.Close();
            seen.survivedCancel = d.Exists();
            d.Click(c.id);
            break;
        }
    });
    return AppMessageBox(nullptr, "Message text", caption, c.flags);
}
} // namespace

// A ticked box adds its flag to the result of a clicked button. Escape, the close box and a
// clicked Cancel return the plain id instead. In the sets that offer no way out, the cancel
// command is ignored and the next click counts.
TEST(AppMessageBox, ResultsOfEveryButtonSetAndFlag) {
    const Case cases[] = {
        {"ok", MB_OK, false, Click, IDOK, IDOK},
        {"ok escape", MB_OK, false, PressEscape, 0, IDOK},
        {"ok close box", MB_OK, false, CloseBox, 0, IDOK},
        {"ok ticked escape", MB_OK | MB_DONTASKAGAIN, true, PressEscape, 0, IDOK},
        {"ok ticked tell", MB_OK | MB_DONTTELLAGAIN, true, Click, IDOK, IDOK | MB_DONTTELLAGAIN},
        {"okcancel ok", MB_OKCANCEL, false, Click, IDOK, IDOK},
        {"okcancel escape", MB_OKCANCEL, false, PressEscape, 0, IDCANCEL},
        {"okcancel ticked ok", MB_OKCANCEL | MB_DONTASKAGAIN, true, Click, IDOK,
         IDOK | MB_DONTASKAGAIN},
        {"okcancel ticked cancel", MB_OKCANCEL | MB_DONTASKAGAIN, true, Click, IDCANCEL, IDCANCEL},
        {"abort", MB_ABORTRETRYIGNORE, false, Click, IDABORT, IDABORT},
        {"retry", MB_ABORTRETRYIGNORE, false, Click, IDRETRY, IDRETRY},
        {"ignore after escape", MB_ABORTRETRYIGNORE, false, CancelCommandThenClick, IDIGNORE,
         IDIGNORE},
        {"yesnocancel yes", MB_YESNOCANCEL, false, Click, IDYES, IDYES},
        {"yesnocancel close box", MB_YESNOCANCEL, true, CloseBox, 0, IDCANCEL},
        {"yes to all", MB_YESNOCANCEL | MB_YESTOALL | MB_NOTOALL, false, Click, IDYESTOALL,
         IDYESTOALL},
        {"no to all ticked", MB_YESNO | MB_YESTOALL | MB_NOTOALL | MB_DONTASKAGAIN, true, Click,
         IDNOTOALL, IDNOTOALL | MB_DONTASKAGAIN},
        {"yesno ticked yes", MB_YESNO | MB_DONTASKAGAIN, true, Click, IDYES, 0x01000006},
        {"yesno ticked no", MB_YESNO | MB_DONTASKAGAIN, true, Click, IDNO, 0x01000007},
        {"yesno unticked no", MB_YESNO | MB_DONTASKAGAIN, false, Click, IDNO, IDNO},
        {"yesno ignores escape", MB_YESNO, false, CancelCommandThenClick, IDNO, IDNO},
        {"retrycancel escape", MB_RETRYCANCEL, false, PressEscape, 0, IDCANCEL},
        {"retrycancel retry", MB_RETRYCANCEL, false, Click, IDRETRY, IDRETRY},
        {"continue", MB_CONTINUEABORT, false, Click, IDMBCONTINUE, IDMBCONTINUE},
        {"continue set ignores escape", MB_CONTINUEABORT, false, CancelCommandThenClick, IDABORT,
         IDABORT},
        {"set 6 ignores escape", 6, false, CancelCommandThenClick, IDOK, IDOK},
        {"exclamation tell", 0x02000030, true, Click, IDOK, 0x02000001},
        {"help is ignored", MB_OK | MB_HELP, false, CancelCommandThenClick, IDOK, IDOK},
    };
    for (const Case& c : cases) {
        Seen seen;
        EXPECT_EQ(RunBox(c, seen), c.expected) << c.name;
        if (c.action == CancelCommandThenClick) {
            EXPECT_TRUE(seen.survivedCancel) << c.name;
        }
        // The close box stays active only for button sets 0, 1, 3 and 5 in the low nibble (MB_OK,
        // MB_OKCANCEL, MB_YESNOCANCEL and MB_RETRYCANCEL); every other set must grey it.
        bool closable = (c.flags & 0x0F) == 0 || (c.flags & 0x0F) == 1 || (c.flags & 0x0F) == 3 ||
                        (c.flags & 0x0F) == 5;
        EXPECT_EQ(seen.closeGreyed, !closable) << c.name;
    }
}

// Buttons appear in the order Yes, Yes to All, No, No to All, Cancel. The default focus follows
// the set: Yes for the first box and Retry for abort-retry-ignore. An empty caption falls back to
// the default.
TEST(AppMessageBox, ShowsTheTranslatedTextsInOrder) {
    Seen seen;
    Case c = {"five", MB_YESNOCANCEL | MB_YESTOALL | MB_NOTOALL | MB_DONTASKAGAIN,
              false,  Click,
              IDYES,  IDYES};
    EXPECT_EQ(RunBox(c, seen), IDYES);
    EXPECT_EQ(seen.buttons,
              (std::vector<std::string>{"&Yes", "Yes to &All", "&No", "No to A&ll", "Cancel"}));
    EXPECT_EQ(seen.checkText, "Don't ask me again");
    EXPECT_EQ(seen.focus, IDYES);
    EXPECT_EQ(seen.caption, "Caption");
    EXPECT_EQ(seen.text, "Message text");

    Case tell = {"tell", MB_ABORTRETRYIGNORE | MB_DONTTELLAGAIN, false, Click, IDABORT, IDABORT};
    RunBox(tell, seen, "");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"&Abort", "&Retry", "&Ignore"}));
    EXPECT_EQ(seen.checkText, "Don't tell me again");
    EXPECT_EQ(seen.focus, IDRETRY);
    EXPECT_EQ(seen.caption, "error"); // the default caption

    // A language file's text replaces the built-in one.
    CLanguageTable::Instance().SetString(528, "&Ja");
    CLanguageTable::Instance().SetString(483, "Fehler");
    Case yes = {"ja", MB_YESNO, false, Click, IDNO, IDNO};
    RunBox(yes, seen, "");
    CLanguageTable::Instance().Clear();
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"&Ja", "&No"}));
    EXPECT_EQ(seen.caption, "Fehler");
}

// What a question asks about comes from outside (a program's path, a feed's title, an
// address): the box shows it as it is, and an "&" in it is no mnemonic, whether the text fits
// or scrolls.
TEST(AppMessageBox, TextsFromOutsideAreShownAsTheyAre) {
    // The 150 lines of "a & b" are taller than the screen, which turns the text control from a
    // static into a scrolling edit.
    std::string tall; // taller than the screen: it scrolls
    for (int i = 0; i < 150; ++i)
        tall += "a & b\n";
    const std::string cases[] = {
        "Starts first & second && third for \"Tom & Jerry\"",
        "C:\\&#x202E;gpj.exe\nTom & Jerry",
        "&",
        "&&" + tall + "& end",
    };
    for (const std::string& text : cases) {
        std::string shown;
        LONG style = 0;
        char kind[16] = {};
        // A new driver for each text. Its callback records the shown text and the control's style
        // and class, then answers Yes.
        CDialogDriver driver([&](CDialogDriver::Dialog& d) {
            shown = d.Text(IDMBTEXT);
            HWND control = ::GetDlgItem(d.Hwnd(), IDMBTEXT);
            style = ::GetWindowLongA(control, GWL_STYLE);
            ::GetClassNameA(control, kind, sizeof(kind));
            d.Click(IDYES);
        });
        EXPECT_EQ(AppMessageBox(nullptr, text, "Tom & Jerry", MB_YESNO | MB_ICONQUESTION), IDYES);
        // The scrolling edit keeps its lines as "\r\n".
        shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
        // Once the edit's carriage returns are removed, the text must match byte for byte, with
        // every & kept.
        EXPECT_TRUE(shown == text) << text.substr(0, 40) << " shown as " << shown.substr(0, 40);
        // A static draws "&" as a mnemonic unless told not to; a scrolling edit never does.
        if (lstrcmpiA(kind, "Static") == 0) {
            EXPECT_TRUE(style & SS_NOPREFIX) << text.substr(0, 40);
        } else {
            EXPECT_STRCASEEQ(kind, "Edit") << text.substr(0, 40);
        }
    }
}

// The driver numbers dialogs in opening order. Index 0 is the outer box, whose callback opens a
// second box owned by it and waits for its result. Index 1 is that inner box, which ticks and
// answers OK. Only after the inner box returns does the outer one tick and answer No, so each
// result must carry its own check box's flag and the outer buttons must be unchanged.
TEST(AppMessageBox, NestedBoxDoesNotDisturbTheFirst) {
    int nestedResult = 0;
    std::vector<std::string> firstAfter;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        if (d.Index() == 0) {
            nestedResult = AppMessageBox(d.Hwnd(), "Inner", "Inner",
                                         MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DONTTELLAGAIN);
            firstAfter = ButtonTexts(d.Hwnd());
            d.Click(IDMBCHECK);
            d.Click(IDNO);
        } else {
            d.Click(IDMBCHECK);
            d.Click(IDOK);
        }
    });
    int outer = AppMessageBox(nullptr, "Outer", "Outer", MB_YESNOCANCEL | MB_DONTASKAGAIN);
    EXPECT_EQ(driver.DialogsSeen(), 2);
    EXPECT_EQ(nestedResult, IDOK | static_cast<int>(MB_DONTTELLAGAIN));
    EXPECT_EQ(outer, IDNO | static_cast<int>(MB_DONTASKAGAIN));
    EXPECT_EQ(firstAfter, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
}

// A system-modal box with the stop icon goes to the platform message box. It shows as one dialog
// with no check box, and returns a plain IDCANCEL even though MB_DONTASKAGAIN was passed.
TEST(AppMessageBox, SystemModalErrorUsesThePlatformBox) {
    bool hadCheckBox = true;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        hadCheckBox = d.HasItem(IDMBCHECK);
        d.Click(IDCANCEL);
    });
    int result = AppMessageBox(nullptr, "Stop", "Error",
                               MB_OKCANCEL | MB_ICONHAND | MB_SYSTEMMODAL | MB_DONTASKAGAIN);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(driver.DialogsSeen(), 1);
    EXPECT_FALSE(hadCheckBox);
}

// MessageBoxFromResources loads its text and caption by id from the resources. The language string
// set for 535 is not used, and a caption id of 0 gives the default caption.
TEST(AppMessageBox, TextsFromResources) {
    std::string text, caption;
    CDialogDriver driver([&](CDialogDriver::Dialog& d) {
        text = d.Text(IDMBTEXT);
        caption = d.Caption();
        d.Click(IDOK);
    });
    CLanguageTable::Instance().SetString(535, "translated");
    EXPECT_EQ(MessageBoxFromResources(nullptr, 535, 534, MB_OK), IDOK);
    EXPECT_EQ(text, "Don't tell me again"); // the resource, not the language file
    EXPECT_EQ(caption, "Don't ask me again");
    EXPECT_EQ(MessageBoxFromResources(nullptr, 517, 0, MB_OK), IDOK);
    EXPECT_EQ(caption, "error");
    // Clearing the shared table keeps the "translated" string out of later tests.
    CLanguageTable::Instance().Clear();
}
