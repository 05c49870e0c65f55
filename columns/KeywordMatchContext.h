#pragma once
// What a keyword term is matched against: a text and the rule's matching options.
#include <cstddef>

struct CKeywordMatchContext {
    const char* text = nullptr;
    std::size_t position = 0;
    std::size_t length = 0;
    bool matchCase = false;
    bool wholeWord = false;
    bool skipHtmlTags = true;
    bool skipLineBreaks = true;
};
