/*
 * Draws the menu-bar buttons with the flat toolbar look and marks the button whose menu is open.
 * It also gives the flat menu look each opening button's rectangle, so the popup can join it.
 */
#include "controls/win/FlatCommandBar.h"

#include "controls/win/FlatMenu.h"
#include "controls/win/ToolBarLook.h"

LRESULT CFlatCommandBar::OnCustomDraw(NMTBCUSTOMDRAW& draw) {
    ToolBarLookOptions options;
    const int open = GetOpenMenuIndex();
    if (open >= 0) {
        TBBUTTON button = {};
        // The open menu's index is turned into its command id. If TB_GETBUTTON fails, no button is
        // marked.
        if (SendMessage(TB_GETBUTTON, static_cast<WPARAM>(open), reinterpret_cast<LPARAM>(&button)))
            options.openDropDownCommand = button.idCommand;
    }
    return OnFlatToolBarCustomDraw(&draw, options);
}

void CFlatCommandBar::OnMenuOpening(int, const RECT& button) {
    CFlatMenuLook::Instance().SetOpeningItem(button);
}
