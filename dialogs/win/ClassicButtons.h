#pragma once
// The skinned buttons of the plain dialogs: when the visual-styles look is not in use, the
// listed push buttons become image buttons from bitmap 270 (five frames). The dialog keeps
// one of these as a member and ends its map with REFLECT_NOTIFICATIONS().
#include "controls/win/ImageButton.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CClassicButtons {
public:
    // True when the buttons were made image buttons.
    bool Attach(HWND dialog, std::initializer_list<int> ids);

private:
    std::vector<std::unique_ptr<CImageButton>> m_buttons;
};
