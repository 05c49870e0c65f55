#pragma once
// The keys of a menu bar drawn by the program itself, as the system's own menu bar takes them:
// Alt pressed and released alone, or F10, selects the bar (its first menu highlighted, no
// popup open); then Left and Right move along it, Down, Up or Enter open the highlighted
// menu, a letter opens the menu with that mnemonic, Escape, Alt or F10 leave it. Alt and a
// letter open that menu at once. A key the frame's accelerators take (Alt+M, say) is not a
// mnemonic, and the Alt that came with it selects nothing when it is released.
//
// Portable: the caller passes virtual-key codes (the Windows values) and the modifier states,
// runs the accelerators unless the bar is selected, and carries out the answer.

enum class MenuBarKeyAction {
    None,         // not the bar's key: the accelerators and the focused window get it
    Eat,          // the bar's key, nothing to do (an Alt on its way, a key while selected)
    Select,       // highlight the first menu
    Leave,        // clear the highlight
    OpenMnemonic, // open the menu whose mnemonic is `letter`; None's road when none has it
    OpenSelected, // open the highlighted menu
    Previous,     // highlight the menu to the left (wrapping)
    Next,         // highlight the menu to the right (wrapping)
};

struct MenuBarKey {
    MenuBarKeyAction action = MenuBarKeyAction::None;
    char letter = 0;       // lower case, for OpenMnemonic
    bool selected = false; // the bar was selected when the key came: no accelerator runs
};

class CMenuBarKeys {
public:
    static constexpr unsigned kAlt = 0x12;
    static constexpr unsigned kF10 = 0x79;

    MenuBarKey KeyDown(unsigned key, bool alt, bool shift, bool ctrl);
    MenuBarKey KeyUp(unsigned key);
    // A mouse click anywhere, or the frame losing the activation.
    void Cancel();
    // The bar's own state: a popup opened (by mouse or key) leaves the selection.
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }

private:
    bool m_selected = false;
    bool m_altAlone = false; // Alt is down and no other key has come since
};
