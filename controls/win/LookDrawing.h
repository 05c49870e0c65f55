#pragma once
// Drawing routines of the flat look: gradients, outlines, the rounded band corners, the
// one-colour shapes of disabled images, the close cross, menu texts and check boxes, and the
// two-half gradient box of toolbar bands and pane titles.
#include "controls/LookColors.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

// One-pixel columns from `from` to `to`; nothing when narrower than 2 pixels.
void FillHorizontalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc);
// One-pixel rows from `from` to `to`; nothing when 1 pixel high or less.
void FillVerticalGradient(HDC dc, COLORREF from, COLORREF to, const RECT& rc);
// Outline with the current pen: the right edge on rc.right, the bottom edge one pixel inside.
void DrawRectFrame(HDC dc, const RECT& rc);
// Sets the corner pixel and its two neighbours at each corner.
void DrawRoundCorners(COLORREF color, const RECT& rc, HDC dc);
// The image as a one-colour shape at (x + 1, y + 1).
void DrawDisabledIcon(HDC dc, HIMAGELIST images, int x, int y, int image, COLORREF color);
// Two diagonals, each two pixels wide.
void DrawCross(const RECT& rc, HDC dc, HPEN pen);
// The part before the first tab left-aligned, the part after it right-aligned.
void DrawMenuItemText(const std::string& text, HDC dc, const RECT& rc, COLORREF color);
// A highlight frame inset by 4; when checked, the system check mark on an orange fill.
void DrawMenuCheck(const RECT& rc, bool checked, bool selected, HDC dc);
// Upper half background → light tone, lower half light → dark tone, the outline-tone line
// under it.
void FillBandBox(HDC dc, const RECT& rc, const LunaTones& tones);
// A solid rectangle.
void FillSolidRect(HDC dc, const RECT& rc, COLORREF color);
