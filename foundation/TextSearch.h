#pragma once
// A repeatable search for a needle in a text that can step over markup ("<" ... ">") and over
// line-break runs, with or without regard to case. The text and needle are borrowed and must
// outlive the search.
#include <cstddef>

enum TextSearchOptions : unsigned {
    TextSearchSkipMarkup = 1,
    TextSearchSkipLineBreaks = 2,
    TextSearchMatchCase = 4,
};

struct TextSearch {
    const char* text = nullptr;
    std::size_t textLength = 0;
    const char* needle = nullptr;
    std::size_t needleLength = 0;
    std::size_t position = 0;
    bool skipMarkup = false;
    bool skipLineBreaks = false;
    bool matchCase = false;
};

void StartTextSearch(TextSearch& state, const char* text, std::size_t length, const char* needle,
                     std::size_t needleLength, unsigned options);
// The index of the next match at or after the current position, or -1; the search goes on
// after the end of the match. Matches never start inside markup or on a line break when
// those are skipped.
std::ptrdiff_t FindNextTextMatch(TextSearch& state);
// Byte comparison with match case, otherwise comparison ignoring case in the system code page.
bool TextMatchesAt(const TextSearch& state, std::size_t position);
