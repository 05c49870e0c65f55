#pragma once
// Hue, lightness and saturation on the 0-240 scale, converted from and to red, green and
// blue (0-255) with the usual integer formulas.
#include "foundation/Color.h"

struct HlsColor {
    int hue = 0;
    int lightness = 0;
    int saturation = 0;
};

constexpr int kHlsMax = 240;

HlsColor ColorToHls(ColorRef color);
ColorRef HlsToColor(const HlsColor& hls);
