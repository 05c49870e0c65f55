/*
 * Converts packed colours to "#rrggbb" text and back, reading each two-digit channel with
 * HexDigitValue.
 */
#include "foundation/Color.h"

#include <cstdio>

std::string ColorToHtml(ColorRef color) {
    char buffer[8];
    // "%2.2x" gives every channel exactly two digits (red 10 is "0a"), so the seven characters and
    // the terminator fill the buffer exactly.
    std::snprintf(buffer, sizeof buffer, "#%2.2x%2.2x%2.2x", ColorRed(color), ColorGreen(color),
                  ColorBlue(color));
    return buffer;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

ColorRef HtmlToColor(const std::string& text) {
    // Only the first seven characters are read, so text after them is ignored.
    if (text.size() < 7 || text[0] != '#')
        return 0;
    unsigned parts[3];
    for (int i = 0; i < 3; ++i) {
        int high = HexDigitValue(text[1 + 2 * i]);
        int low = HexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return 0;
        parts[i] = static_cast<unsigned>(high * 16 + low);
    }
    return MakeColor(parts[0], parts[1], parts[2]);
}
