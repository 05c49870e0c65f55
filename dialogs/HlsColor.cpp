/*
 * Integer conversion between RGB (0-255) and HLS (0-240). Each division adds half the divisor
 * first, so results round to the nearest value instead of truncating. Grey inputs get saturation 0
 * and a fixed hue. On the way back, HlsToColor clamps lightness and saturation, wraps the hue and
 * clamps each channel.
 */
#include "dialogs/HlsColor.h"

#include <algorithm>

namespace {
constexpr int kRgbMax = 255;
// Hue given to greys, where hue has no meaning: 240 * 2 / 3 = 160.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// Piecewise-linear ramp over the hue circle. It rises from n1 to n2 over the first sixth, holds n2
// until half, falls back over the next sixth and stays at n1. A hue shifted by plus or minus a
// third is wrapped once into range first.
int HueToRgb(int n1, int n2, int hue) {
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

int Channel(int value) {
    return std::clamp(value, 0, kRgbMax);
}
} // namespace

HlsColor ColorToHls(ColorRef color) {
    const int r = static_cast<int>(ColorRed(color));
    const int g = static_cast<int>(ColorGreen(color));
    const int b = static_cast<int>(ColorBlue(color));
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    HlsColor hls;
    // White (255,255,255) gives (510*240+255)/510 = 240, and black gives 0.
    hls.lightness = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin) {
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int sum = cMax + cMin;
    const int range = cMax - cMin;
    // The divisor is sum at or below half lightness and 510 - sum above it, so a saturated colour
    // reaches 240 either way.
    if (hls.lightness <= kHlsMax / 2)
        hls.saturation = (range * kHlsMax + sum / 2) / sum;
    else
        hls.saturation = (range * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    // Each delta is the channel's distance from the maximum in sixths of the circle (40 units).
    const int rDelta = ((cMax - r) * (kHlsMax / 6) + range / 2) / range;
    const int gDelta = ((cMax - g) * (kHlsMax / 6) + range / 2) / range;
    const int bDelta = ((cMax - b) * (kHlsMax / 6) + range / 2) / range;
    // Pure red (255,0,0): gDelta = bDelta = (255*40+127)/255 = 40, so hue = 0, lightness 120 and
    // saturation 240.
    if (r == cMax)
        hls.hue = bDelta - gDelta;
    else if (g == cMax)
        hls.hue = kHlsMax / 3 + rDelta - bDelta;
    else
        hls.hue = 2 * kHlsMax / 3 + gDelta - rDelta;
    if (hls.hue < 0)
        hls.hue += kHlsMax;
    if (hls.hue > kHlsMax)
        hls.hue -= kHlsMax;
    return hls;
}

ColorRef HlsToColor(const HlsColor& hls) {
    const int l = std::clamp(hls.lightness, 0, kHlsMax);
    const int s = std::clamp(hls.saturation, 0, kHlsMax);
    if (s == 0) {
        const int grey = Channel((l * kRgbMax + kHlsMax / 2) / kHlsMax);
        return MakeColor(grey, grey, grey);
    }
    const int m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                    : l + s - ((l * s) + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * l - m2;
    // Folds any hue, including negative ones, into 0..239: -40 gives 200.
    const int hue = ((hls.hue % kHlsMax) + kHlsMax) % kHlsMax;
    const int r = (HueToRgb(m1, m2, hue + kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    const int g = (HueToRgb(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax;
    const int b = (HueToRgb(m1, m2, hue - kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    // Rounding can overshoot the channel range by a little, so each channel is clamped to 0..255.
    return MakeColor(Channel(r), Channel(g), Channel(b));
}
