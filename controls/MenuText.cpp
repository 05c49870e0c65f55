/*
 * Copies the text byte by byte, appending a second '&' after each one.
 */
#include "controls/MenuText.h"

std::string LiteralMenuText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        shown += c;
        if (c == '&')
            shown += '&';
    }
    return shown;
}
