#pragma once
// What the item list shows as the title of a web column's record: the template's "title"
// field when it has one, else the first output template that renders the record, as plain
// text on one line, cut at a word to at most 50 characters; "empty" when there is nothing.
#include <cstddef>
#include <string>

class CWebColumn;
class CWebResult;

constexpr std::size_t kWebTitleLimit = 50;

std::string WebItemTitle(const CWebColumn& column, const CWebResult& record);
// HTML made one plain line: tags stripped, entities decoded, white space collapsed and trimmed;
// a longer text is cut at the last blank that leaves room for "..." (inside the word when it
// has none) and the mark appended, so the result is at most `limit` characters.
std::string ShortPlainTitle(const std::string& html, std::size_t limit = kWebTitleLimit);
