/*
 * Turns key presses and releases into menu-bar actions using two flags: whether the bar is
 * selected and whether Alt is down alone. Each answer carries the selection from before the key,
 * so the caller can skip accelerators for a key that left the bar.
 */
#include "framework/MenuBarKeys.h"

namespace {
constexpr unsigned kReturn = 0x0D;
constexpr unsigned kEscape = 0x1B;
constexpr unsigned kLeft = 0x25;
constexpr unsigned kUp = 0x26;
constexpr unsigned kRight = 0x27;
constexpr unsigned kDown = 0x28;
constexpr unsigned kShift = 0x10;
constexpr unsigned kControl = 0x11;

// Letter virtual-key codes equal the upper-case characters, so 'M' (0x4D) gives 'm'; digits stay,
// and any other key gives 0.
char LetterOf(unsigned key) {
    if (key >= 'A' && key <= 'Z')
        return static_cast<char>(key - 'A' + 'a');
    if (key >= '0' && key <= '9')
        return static_cast<char>(key);
    return 0;
}

MenuBarKey Answer(MenuBarKeyAction action, bool selected, char letter = 0) {
    MenuBarKey key;
    key.action = action;
    key.selected = selected;
    key.letter = letter;
    return key;
}
} // namespace

MenuBarKey CMenuBarKeys::KeyDown(unsigned key, bool alt, bool shift, bool ctrl) {
    const bool wasSelected = m_selected;
    // Alt down while selected leaves the bar at once; otherwise it is only remembered, and KeyUp
    // selects the bar if no key came between.
    if (key == kAlt) {
        if (m_selected) {
            m_selected = false;
            m_altAlone = false;
            return Answer(MenuBarKeyAction::Leave, wasSelected);
        }
        m_altAlone = true; // a repeat keeps it so
        return Answer(MenuBarKeyAction::Eat, wasSelected);
    }
    // Shift or Ctrl pressed with Alt cancels the pending selection, so releasing Alt then selects
    // nothing.
    if (key == kShift || key == kControl) {
        m_altAlone = false;
        return Answer(m_selected ? MenuBarKeyAction::Eat : MenuBarKeyAction::None, wasSelected);
    }
    m_altAlone = false;
    // F10 with Shift or Ctrl is not the bar's key and falls through to the other rules.
    if (key == kF10 && !shift && !ctrl) {
        m_selected = !m_selected;
        return Answer(m_selected ? MenuBarKeyAction::Select : MenuBarKeyAction::Leave, wasSelected);
    }
    if (m_selected) {
        switch (key) {
        case kLeft:
            return Answer(MenuBarKeyAction::Previous, wasSelected);
        case kRight:
            return Answer(MenuBarKeyAction::Next, wasSelected);
        case kUp:
        case kDown:
        case kReturn:
            m_selected = false;
            return Answer(MenuBarKeyAction::OpenSelected, wasSelected);
        case kEscape:
            m_selected = false;
            return Answer(MenuBarKeyAction::Leave, wasSelected);
        default:
            break;
        }
        if (const char letter = LetterOf(key)) {
            m_selected = false;
            return Answer(MenuBarKeyAction::OpenMnemonic, wasSelected, letter);
        }
        return Answer(MenuBarKeyAction::Eat, wasSelected);
    }
    // Alt+letter opens a menu without selecting the bar, and releasing Alt afterwards selects
    // nothing; with Ctrl the key is left to the accelerators.
    if (alt && !ctrl) {
        if (const char letter = LetterOf(key))
            return Answer(MenuBarKeyAction::OpenMnemonic, wasSelected, letter);
    }
    return Answer(MenuBarKeyAction::None, wasSelected);
}

MenuBarKey CMenuBarKeys::KeyUp(unsigned key) {
    const bool wasSelected = m_selected;
    if (key == kAlt) {
        if (m_altAlone) {
            m_altAlone = false;
            m_selected = true;
            return Answer(MenuBarKeyAction::Select, wasSelected);
        }
        return Answer(MenuBarKeyAction::Eat, wasSelected);
    }
    if (key == kF10)
        return Answer(MenuBarKeyAction::Eat, wasSelected);
    // While the bar is selected, every other release is eaten.
    return Answer(m_selected ? MenuBarKeyAction::Eat : MenuBarKeyAction::None, wasSelected);
}

void CMenuBarKeys::Cancel() {
    m_selected = false;
    m_altAlone = false;
}
