/*
 * Paints the title strip and close button through the shared flat-look helpers, the button as a
 * flagged toolbar custom draw.
 */
#include "controls/win/FlatPaneContainer.h"

#include "controls/win/ToolBarLook.h"

void CFlatPaneContainer::DrawTitle(HDC dc, const RECT& title) {
    DrawPaneTitle(dc, title, GetTitle(), false, HasCloseButton());
}

LRESULT CFlatPaneContainer::OnCloseButtonDraw(NMTBCUSTOMDRAW& draw) {
    ToolBarLookOptions options;
    options.paneCloseButton = true;
    return OnFlatToolBarCustomDraw(&draw, options);
}
