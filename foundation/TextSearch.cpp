/*
 * StartTextSearch copies the option bits into the state. Each FindNextTextMatch resumes at
 * state.position, steps over markup and line-break runs when asked, and tests every other position
 * with TextMatchesAt. A match moves the position past its end, so matches never overlap. Reaching
 * the end leaves the position at the text length, so later calls return -1.
 */
#include "foundation/TextSearch.h"

#include "foundation/CharCase.h"

#include <cstring>

void StartTextSearch(TextSearch& state, const char* text, std::size_t length, const char* needle,
                     std::size_t needleLength, unsigned options) {
    state.text = text;
    state.textLength = text ? length : 0;
    state.needle = needle;
    state.needleLength = needle ? needleLength : 0;
    state.position = 0;
    state.skipMarkup = (options & TextSearchSkipMarkup) != 0;
    state.skipLineBreaks = (options & TextSearchSkipLineBreaks) != 0;
    state.matchCase = (options & TextSearchMatchCase) != 0;
}

bool TextMatchesAt(const TextSearch& state, std::size_t position) {
    // Subtracting instead of adding keeps position plus needle length from overflowing.
    if (position > state.textLength || state.needleLength > state.textLength - position)
        return false;
    const char* at = state.text + position;
    if (state.matchCase)
        return std::memcmp(at, state.needle, state.needleLength) == 0;
    for (std::size_t i = 0; i < state.needleLength; ++i)
        if (LowerChar(static_cast<unsigned char>(at[i])) !=
            LowerChar(static_cast<unsigned char>(state.needle[i])))
            return false;
    return true;
}

std::ptrdiff_t FindNextTextMatch(TextSearch& state) {
    // An empty needle finds nothing here, unlike FindBytes.
    if (state.needleLength == 0)
        return -1;
    std::size_t i = state.position;
    while (i < state.textLength && state.needleLength <= state.textLength - i) {
        char c = state.text[i];
        if (state.skipMarkup && c == '<') {
            while (i < state.textLength && state.text[i] != '>')
                ++i;
            // Steps past the '>'. An unclosed '<' carries i beyond the end, which stops the loop.
            // In "a<b>b" the needle "b" is found at 4.
            ++i;
            continue;
        }
        if (state.skipLineBreaks && (c == '\r' || c == '\n')) {
            while (i < state.textLength && (state.text[i] == '\r' || state.text[i] == '\n'))
                ++i;
            continue;
        }
        if (TextMatchesAt(state, i)) {
            state.position = i + state.needleLength;
            return static_cast<std::ptrdiff_t>(i);
        }
        ++i;
    }
    state.position = state.textLength;
    return -1;
}
