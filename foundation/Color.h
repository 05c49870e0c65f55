#pragma once
// Colours as HTML texts. A colour is laid out like the Win32 COLORREF (0x00BBGGRR), so the two
// convert freely.
#include <cstdint>
#include <string>

using ColorRef = std::uint32_t;

constexpr ColorRef MakeColor(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr unsigned ColorRed(ColorRef c) {
    return c & 0xFF;
}
constexpr unsigned ColorGreen(ColorRef c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned ColorBlue(ColorRef c) {
    return (c >> 16) & 0xFF;
}

// "#rrggbb" in lower-case hexadecimal.
std::string ColorToHtml(ColorRef color);
// A hash sign and six hexadecimal digits (red, green, blue). Anything else gives black
// rather than reading past the text.
ColorRef HtmlToColor(const std::string& text);
// 0-9, A-F, a-f; -1 for any other byte.
int HexDigitValue(char c);
