#pragma once
// Colour arithmetic of the program's flat look: darkening, lightening and blending colours
// channel by channel, the four tones derived from the visual-style ("Luna") colour, and the
// derived fills of the tab strips and the colour picker. Pure functions on ColorRef values
// (laid out like COLORREF), so the rules are tested without a display.
#include "foundation/Color.h"

// Win32 MulDiv: a × b / c rounded half away from zero; -1 when c is 0.
int MulDivRound(int a, int b, int c);

// Each channel c × (255 − amount) / 255.
ColorRef DarkenColor(ColorRef color, int amount);
// Each channel c + (255 − c) × amount / 255.
ColorRef LightenColor(int amount, ColorRef color);
// 14 % of the first and 86 % of the second, each part rounded on its own.
ColorRef BlendColor86(ColorRef first, ColorRef second);
// 30 % of the first and 70 % of the second, each part rounded on its own.
ColorRef BlendColor70(ColorRef first, ColorRef second);
// first + (second − first) × percent / 100, truncated.
ColorRef MixColorsPercent(ColorRef first, ColorRef second, int percent);

// The four tones of a Luna colour: the three XP colour schemes have fixed tones, any other
// colour derives them.
struct LunaTones {
    ColorRef background;
    ColorRef light;
    ColorRef dark;
    ColorRef outline;
};
LunaTones GetLunaTones(ColorRef luna);

// The Luna colour from the blend of caption and window colours mapped to the screen: the three
// scheme colours it can land on, else the button face.
ColorRef LunaColorFromNearest(ColorRef nearest, ColorRef buttonFace);

// Background of a selection: the highlight when plain selections are asked for, the window
// colour on displays of 256 colours or fewer, else a blend of the two.
ColorRef SelectionBackColor(bool plainSelection, int displayColors, ColorRef highlight,
                            ColorRef window);

// Fill of a selected tab: the button face lightened toward white by at most 35 per channel,
// keeping the hue.
ColorRef TabSelectedFill(ColorRef buttonFace);
// Grey text of unselected tabs: the grey-text colour darkened.
ColorRef TabGreyText(ColorRef grayText);
// The colour picker's fill for the entry of the colour it opened with: 207/256 of the menu
// colour and 48/256 of the highlight.
ColorRef PickerOpeningFill(ColorRef menu, ColorRef highlight);

// The platform classes of the look: 0 Win32s, 1 NT before 4, 2 Windows 95 (and unknown),
// 3 Windows 98, 4 Windows Me, 5 NT 4, 6 Windows 2000, 7 XP and later.
enum OsClass {
    kOsWin32s = 0,
    kOsOldNt = 1,
    kOsWin95 = 2,
    kOsWin98 = 3,
    kOsWinMe = 4,
    kOsNt4 = 5,
    kOsWin2000 = 6,
    kOsWinXp = 7
};
// From the version record: platform id 0 Win32s, 1 Windows 9x, 2 NT; `known` false when the
// version could not be read.
OsClass ClassifyOs(bool known, unsigned platformId, unsigned major, unsigned minor);
