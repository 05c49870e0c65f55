#pragma once
// A pane container whose title strip and close button take the flat look.
#include "framework/win/PaneContainer.h"

class CFlatPaneContainer : public CPaneContainer {
protected:
    void DrawTitle(HDC dc, const RECT& title) override;
    LRESULT OnCloseButtonDraw(NMTBCUSTOMDRAW& draw) override;
};
