/*
 * Implements the look's colour arithmetic on ColorRef values. Each channel is unpacked,
 * transformed as an int, clamped to 0–255 and repacked through PerChannel or PerChannel2, and
 * MulDivRound supplies the rounded scaling most formulas use. The Luna helpers map a
 * nearest-colour match to a scheme colour, and a scheme colour to its four tones, deriving the
 * tones for any other colour. ClassifyOs has nothing to do with colour and sorts a version record
 * into the OsClass values. No state is shared: each function depends only on its arguments.
 */
#include "controls/LookColors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Widens to 64 bits so a × b cannot overflow, then rounds the magnitude half away from zero and
// puts the sign back; e.g. (5, 3, 2): (15 + 1) / 2 = 8, and (−5, 3, 2) gives −8.
int MulDivRound(int a, int b, int c) {
    if (c == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    // The sign is taken from the product and the divisor separately because the rounding below
    // works on magnitudes only.
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = std::llabs(product);
    std::int64_t divisor = std::llabs(static_cast<std::int64_t>(c));
    std::int64_t q = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -q : q);
}

namespace {

// Every per-channel result passes through here, so a formula that overshoots (e.g.
// MixColorsPercent with percent above 100) saturates instead of spilling into a neighbouring
// channel.
unsigned Clip(int v) {
    return static_cast<unsigned>(std::clamp(v, 0, 255));
}

template <class F> ColorRef PerChannel(ColorRef a, F f) {
    return MakeColor(Clip(f(static_cast<int>(ColorRed(a)))),
                     Clip(f(static_cast<int>(ColorGreen(a)))),
                     Clip(f(static_cast<int>(ColorBlue(a)))));
}

template <class F> ColorRef PerChannel2(ColorRef a, ColorRef b, F f) {
    return MakeColor(Clip(f(static_cast<int>(ColorRed(a)), static_cast<int>(ColorRed(b)))),
                     Clip(f(static_cast<int>(ColorGreen(a)), static_cast<int>(ColorGreen(b)))),
                     Clip(f(static_cast<int>(ColorBlue(a)), static_cast<int>(ColorBlue(b)))));
}

// The tab helpers scale every channel by its share of this maximum, so the colour keeps its
// proportions.
int LargestChannel(ColorRef c) {
    return static_cast<int>(std::max({ColorRed(c), ColorGreen(c), ColorBlue(c)}));
}

} // namespace

ColorRef DarkenColor(ColorRef color, int amount) {
    // Amount 0 keeps the colour and 255 gives black; e.g. channel 200 with amount 40: 200 × 215 /
    // 255 = 168.6, rounded to 169.
    return PerChannel(color, [&](int c) { return MulDivRound(c, 255 - amount, 255); });
}

ColorRef LightenColor(int amount, ColorRef color) {
    // Moves each channel toward 255 by amount/255 of the remaining distance; e.g. channel 100 with
    // amount 140: 155 × 140 / 255 = 85.1, rounded 85, giving 185.
    return PerChannel(color, [&](int c) { return c + MulDivRound(255 - c, amount, 255); });
}

ColorRef BlendColor86(ColorRef first, ColorRef second) {
    return PerChannel2(first, second, [](int a, int b) {
        // Each part is rounded before the sum, so the result can differ by one from rounding the
        // whole; e.g. 255 and 0 give 36 + 0 = 36.
        return MulDivRound(a, 14, 100) + MulDivRound(b, 86, 100);
    });
}

ColorRef BlendColor70(ColorRef first, ColorRef second) {
    return PerChannel2(first, second,
                       [](int a, int b) { return MulDivRound(a, 3, 10) + MulDivRound(b, 7, 10); });
}

ColorRef MixColorsPercent(ColorRef first, ColorRef second, int percent) {
    // Integer division truncates toward zero, so results lean toward first: halfway from 0 to 5
    // gives 2, halfway from 5 to 0 gives 3. Percent 0 returns first, 100 returns second.
    return PerChannel2(first, second, [&](int a, int b) { return a + (b - a) * percent / 100; });
}

// Only the three exact scheme colours get fixed tones; any other colour is lightened by 140 and
// 115 for background and light, and darkened by 40 and 110 for dark and outline.
LunaTones GetLunaTones(ColorRef luna) {
    switch (luna) {
    case 0xAADADA:
        return {0xDEF7F4, 0xACDED1, 0x91C6B7, 0x588060};
    case 0xE5D7D7:
        return {0xFAF4F3, 0xECE2E1, 0xB59799, 0x947C7C};
    case 0xF5C2A3:
        return {0xFEECDD, 0xF9DBC4, 0xE2A981, 0x9C613B};
    default:
        return {LightenColor(140, luna), LightenColor(115, luna), DarkenColor(luna, 40),
                DarkenColor(luna, 110)};
    }
}

// Only exact matches map to a scheme colour; a nearest colour off by even one unit falls back to
// the button face.
ColorRef LunaColorFromNearest(ColorRef nearest, ColorRef buttonFace) {
    switch (nearest) {
    case 0xF0C5AC:
        return 0xF5C2A3;
    case 0xE6E6E6:
        return 0xE5D7D7;
    case 0xCCDCD6:
        return 0xAADADA;
    default:
        return buttonFace;
    }
}

// The plain-selection test comes first, so it wins even on displays of 256 colours or fewer;
// otherwise the blend is 30 % highlight and 70 % window.
ColorRef SelectionBackColor(bool plainSelection, int displayColors, ColorRef highlight,
                            ColorRef window) {
    if (plainSelection)
        return highlight;
    if (displayColors <= 256)
        return window;
    return BlendColor70(highlight, window);
}

// Adds d × c / m to each channel, so the largest channel rises by exactly d and the others in
// proportion; d is 35 unless that would push the largest past 255. E.g. (200, 100, 50): m 200, d
// 35, giving (235, 118, 59). A black face (m 0) would divide by zero, so it gets 35 added flat.
ColorRef TabSelectedFill(ColorRef buttonFace) {
    int m = LargestChannel(buttonFace);
    int d = m <= 220 ? 35 : 255 - m;
    if (m == 0)
        return PerChannel(buttonFace, [&](int c) { return c + d; });
    return PerChannel(buttonFace, [&](int c) { return c + MulDivRound(d, c, m); });
}

// Channels above 42 lose 43 × c / m, so the largest loses 43 and the others proportionally less;
// channels of 42 or less are halved. E.g. grey 128 gives 85. m is never 0 when MulDivRound runs,
// since a channel above 42 makes m above 42.
ColorRef TabGreyText(ColorRef grayText) {
    int m = LargestChannel(grayText);
    return PerChannel(grayText, [&](int c) { return c > 42 ? c - MulDivRound(43, c, m) : c / 2; });
}

ColorRef PickerOpeningFill(ColorRef menu, ColorRef highlight) {
    // Truncating weighted mean over 256 whose weights sum to 255, so two white inputs give 65025 /
    // 256 = 254.
    return PerChannel2(menu, highlight, [](int a, int b) { return (a * 207 + b * 48) / 256; });
}

// An unreadable version is treated as Windows 95.
OsClass ClassifyOs(bool known, unsigned platformId, unsigned major, unsigned minor) {
    if (!known)
        return kOsWin95;
    switch (platformId) {
    case 0:
        return kOsWin32s;
    case 1: // Windows 9x
        // On 9x, minor 90 or any major above 4 is Me, minor 10 to 89 is 98, and below 10 is 95.
        if (major > 4 || minor >= 90)
            return kOsWinMe;
        return minor >= 10 ? kOsWin98 : kOsWin95;
    case 2: // NT
        if (major < 4)
            return kOsOldNt;
        if (major == 4)
            return kOsNt4;
        // Only NT 5.0 is Windows 2000; 5.1 and every later version fall to XP.
        if (major == 5 && minor == 0)
            return kOsWin2000;
        return kOsWinXp;
    // An unknown platform id is also treated as XP.
    default:
        return kOsWinXp;
    }
}
