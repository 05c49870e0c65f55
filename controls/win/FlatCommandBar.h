#pragma once
// The menu bar in the flat look: its buttons drawn like flat toolbar buttons (the one whose
// menu is open joined to the popup below it), and each popup told which button it drops from.
#include "framework/win/CommandBar.h"

class CFlatCommandBar : public CCommandBar {
protected:
    LRESULT OnCustomDraw(NMTBCUSTOMDRAW& draw) override;
    void OnMenuOpening(int index, const RECT& button) override;
};
