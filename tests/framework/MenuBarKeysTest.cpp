// The menu bar's keys: what each sequence of key presses does to the bar.
#include "framework/MenuBarKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr unsigned kAlt = 0x12, kF10 = 0x79, kShift = 0x10, kLeft = 0x25, kRight = 0x27,
                   kDown = 0x28, kReturn = 0x0D, kEscape = 0x1B, kF5 = 0x74;

// One key event: `down` or up, with the modifiers held at that moment.
struct Event {
    // A false down means a release. The alt and shift fields matter only for presses, because Play
    // passes them to KeyDown while KeyUp gets the key alone.
    bool down;
    unsigned key;
    bool alt = false;
    bool shift = false;
};

// Gives the short word the expected vectors use for each action; "?" only for a value the switch
// does not list.
std::string Name(MenuBarKeyAction a) {
    switch (a) {
    case MenuBarKeyAction::None:
        return "none";
    case MenuBarKeyAction::Eat:
        return "eat";
    case MenuBarKeyAction::Select:
        return "select";
    case MenuBarKeyAction::Leave:
        return "leave";
    case MenuBarKeyAction::OpenMnemonic:
        return "open";
    case MenuBarKeyAction::OpenSelected:
        return "open-selected";
    case MenuBarKeyAction::Previous:
        return "previous";
    case MenuBarKeyAction::Next:
        return "next";
    }
    return "?";
}

// Uses a fresh CMenuBarKeys for each sequence, so no selection or held Alt carries over from one
// case to the next. Each event yields exactly one string: the action's word, then the reported
// letter for OpenMnemonic, then " (selected)" when the result says the bar is selected after that
// event.
std::vector<std::string> Play(const std::vector<Event>& events) {
    CMenuBarKeys keys;
    std::vector<std::string> out;
    for (const Event& e : events) {
        const MenuBarKey k =
            e.down ? keys.KeyDown(e.key, e.alt, e.shift, false) : keys.KeyUp(e.key);
        std::string s = Name(k.action);
        // The letter is appended as KeyDown reports it; for example, Down('F', true) is expected
        // to read "open f".
        if (k.action == MenuBarKeyAction::OpenMnemonic)
            s += std::string(" ") + k.letter;
        if (k.selected)
            s += " (selected)";
        out.push_back(s);
    }
    return out;
}

// Only Alt can be set this way and Shift stays false, so the Shift+F10 case spells its Event out
// in full.
Event Down(unsigned key, bool alt = false) {
    return {true, key, alt};
}
Event Up(unsigned key) {
    return {false, key};
}
} // namespace

// Each case lists its events in order and expects one string per event, so an action that is
// missing or extra fails the case, with its name shown in the message.
TEST(MenuBarKeys, SequencesAsAMenuBarTakesThem) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<Event> events;
        V expected;
    } cases[] = {
        {"Alt alone selects the bar", {Down(kAlt), Up(kAlt)}, V{"eat", "select"}},
        {"Alt+F opens File at once; the Alt selects nothing after it",
         {Down(kAlt), Down('F', true), Up('F'), Up(kAlt)},
         V{"eat", "open f", "none", "eat"}},
        // The frame runs its accelerators on "open m" (not selected) before any mnemonic: the
        // Alt released after the accelerator must not select the bar nor open a menu.
        {"Alt+M is left to the accelerators and the Alt does nothing afterwards",
         {Down(kAlt), Down('M', true), Up('M'), Up(kAlt), Down(kDown), Up(kDown)},
         V{"eat", "open m", "none", "eat", "none", "none"}},
        {"F10 selects, arrows move, Down opens",
         {Down(kF10), Up(kF10), Down(kRight), Down(kRight), Down(kLeft), Down(kDown)},
         V{"select", "eat (selected)", "next (selected)", "next (selected)", "previous (selected)",
           "open-selected (selected)"}},
        {"F10 twice leaves the bar",
         {Down(kF10), Up(kF10), Down(kF10), Up(kF10)},
         V{"select", "eat (selected)", "leave (selected)", "eat"}},
        {"Alt then a letter opens that menu; keys after it are the window's again",
         {Down(kAlt), Up(kAlt), Down('V'), Down('X')},
         V{"eat", "select", "open v (selected)", "none"}},
        {"Alt, Enter opens the highlighted menu",
         {Down(kAlt), Up(kAlt), Down(kReturn)},
         V{"eat", "select", "open-selected (selected)"}},
        {"Escape and a second Alt leave the bar",
         {Down(kAlt), Up(kAlt), Down(kEscape), Down(kAlt), Up(kAlt), Down(kAlt), Up(kAlt)},
         V{"eat", "select", "leave (selected)", "eat", "select", "leave (selected)", "eat"}},
        {"While selected, other keys are eaten, not typed",
         {Down(kF10), Down(kF5), Up(kF5)},
         V{"select", "eat (selected)", "eat (selected)"}},
        {"Shift+F10 is the context menu's key, not the bar's",
         {{true, kF10, false, true}},
         V{"none"}},
        {"Alt with Shift is no Alt alone",
         {Down(kAlt), Down(kShift, true), Up(kShift), Up(kAlt)},
         V{"eat", "none", "none", "eat"}},
        {"Plain keys pass", {Down('M'), Up('M'), Down(kF5)}, V{"none", "none", "none"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.events), c.expected) << c.name;
}

// Cancel drops the selection whether it came from F10 or from a held Alt, so keys after it reach
// the window again.
TEST(MenuBarKeys, AClickOrAnOpenedMenuCancelsTheSelection) {
    CMenuBarKeys keys;
    keys.KeyDown(kF10, false, false, false);
    EXPECT_TRUE(keys.IsSelected());
    keys.Cancel();
    EXPECT_FALSE(keys.IsSelected());
    // With the bar no longer selected, Down does not open a menu.
    EXPECT_EQ(keys.KeyDown(kDown, false, false, false).action, MenuBarKeyAction::None);
    keys.KeyDown(kAlt, true, false, false);
    keys.Cancel(); // the frame lost the activation with Alt down (Alt+Tab)
    // The Alt released after the Cancel is still eaten but does not select the bar, so returning
    // to the frame does not leave it highlighted.
    EXPECT_EQ(keys.KeyUp(kAlt).action, MenuBarKeyAction::Eat);
    EXPECT_FALSE(keys.IsSelected());
}
