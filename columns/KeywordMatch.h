#pragma once
// Finding a keyword in a text. "*" in a word matches any one character, except in the
// word's first position. Without match-case both sides are compared lower-cased.
#include "columns/KeywordMatchContext.h"

#include <string>

bool IsWordDelimiter(unsigned char c);
// Index of the first match at or after the context's position, or -1.
long FindPattern(const std::string& word, const CKeywordMatchContext& ctx);
// The same, where the match must stand between word delimiters (or the ends of the text).
long FindPatternWholeWord(const std::string& word, const CKeywordMatchContext& ctx);
bool ContainsPattern(const std::string& word, const CKeywordMatchContext& ctx);
