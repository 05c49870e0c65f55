/*
 * Shifts each ASCII letter within its case by a key step picked by the character's index;
 * unscrambling shifts back by the same step.
 */
#include "foundation/Password.h"

#include <cstdint>

namespace {

const std::uint32_t kKey[4] = {19, 25, 2181, 41};

std::string Shift(const std::string& text, bool forward) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        char base;
        if (c >= 'a' && c <= 'z')
            base = 'a';
        else if (c >= 'A' && c <= 'Z')
            base = 'A';
        else
            continue;
        // The index counts every character, so non-letters still advance the key.
        unsigned step = kKey[i % 4] % 26;
        unsigned letter = static_cast<unsigned>(c - base);
        // Adding 26 before subtracting keeps the unsigned value from wrapping.
        letter = forward ? (letter + step) % 26 : (letter + 26 - step) % 26;
        out[i] = static_cast<char>(base + letter);
    }
    return out;
}

} // namespace

std::string ScramblePassword(const std::string& text) {
    return Shift(text, true);
}
std::string UnscramblePassword(const std::string& text) {
    return Shift(text, false);
}
