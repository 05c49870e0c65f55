#pragma once
// The flat look of toolbar buttons, pane titles and splitter bars: the toolbar custom-draw
// answer (gradient backgrounds for hot, pressed and checked buttons, the drop-down arrow, the
// image with its shadow), the title strip over a pane and the splitter bar's fill.
#include <windows.h>
#include <commctrl.h>

#include <string>

struct ToolBarLookOptions {
    // The button whose drop-down menu is open (drawn joined to the menu below), 0 for none.
    int openDropDownCommand = 0;
    // The one-button toolbar of a pane title: its close button gets a cross.
    bool paneCloseButton = false;
};

// Answers NM_CUSTOMDRAW of a toolbar with the flat look.
LRESULT OnFlatToolBarCustomDraw(NMTBCUSTOMDRAW* draw, const ToolBarLookOptions& options);

// A pane's title strip. Vertical titles get a raised edge on the button face; horizontal ones
// the band gradient with the title 4 pixels in from each side (21 from the right when the pane
// has a close button).
void DrawPaneTitle(HDC dc, const RECT& rc, const std::string& title, bool vertical,
                   bool hasCloseButton);

// The splitter bar: the Luna colour, with a raised or sunken edge when the splitter has the
// client-edge style.
void DrawSplitterBar(HDC dc, const RECT& rc, bool clientEdge, bool verticalBar);
