/*
 * Copies the text and fills each "%d" from numbers in order, and turns "%%" into a single "%".
 */
#include "mainwindow/StatusText.h"

std::string FillNumbers(const std::string& text, const std::vector<long>& numbers) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char kind = text[i + 1];
            // Once numbers run out, a "%d" stays as written: "%d of %d" with {3} gives "3 of %d".
            if (kind == 'd' && next < numbers.size()) {
                out += std::to_string(numbers[next++]);
                ++i;
                continue;
            }
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        // Other "%" sequences, and a "%" at the very end, are copied unchanged.
        out += text[i];
    }
    return out;
}
