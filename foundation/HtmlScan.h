#pragma once
// Byte scanners shared by the tree parser and the plain-text rendering, so both agree on where
// tags begin and end.
#include "foundation/HtmlCursor.h"

#include <cstddef>
#include <cstring>

namespace HTML {

// A "<" opens a tag only when a letter, "/", "!" or "?" follows it, as in a browser; "a < b"
// and "<3" stay text.
inline bool OpensTag(const char* lt, const char* end) {
    if (lt + 1 >= end)
        return false;
    char c = lt[1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

// The next "<" at or after p that opens a tag, or end.
inline const char* FindTagStart(const char* p, const char* end) {
    while (p < end) {
        const void* lt = std::memchr(p, '<', static_cast<std::size_t>(end - p));
        if (!lt)
            return end;
        const char* at = static_cast<const char*>(lt);
        if (OpensTag(at, end))
            return at;
        p = at + 1;
    }
    return end;
}

// The ">" that closes a tag whose attribute text starts at p, or null when the text ends first.
// Quotes count only where they open a value (after "="), so a stray quote inside a name or an
// unquoted value does not swallow the rest of the text.
inline const char* FindTagEnd(const char* p, const char* end) {
    while (p < end) {
        char c = *p;
        if (c == '>')
            return p;
        ++p;
        if (c != '=')
            continue;
        while (p < end && IsHtmlBlank(*p))
            ++p;
        if (p < end && (*p == '"' || *p == '\'')) {
            const void* close = std::memchr(p + 1, *p, static_cast<std::size_t>(end - p - 1));
            if (!close)
                return nullptr;
            p = static_cast<const char*>(close) + 1;
        }
    }
    return nullptr;
}

inline bool NameEnds(char c) {
    return IsHtmlBlank(c) || c == '/' || c == '>';
}

// Compares the tag name at p (up to a blank, "/" or ">") with a lower-case name.
inline bool TagNameIs(const char* p, const char* end, const char* name, std::size_t length) {
    if (static_cast<std::size_t>(end - p) < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (LowerAscii(p[i]) != name[i])
            return false;
    }
    return p + length == end || NameEnds(p[length]);
}

// Finds the end tag "</name>" (blanks allowed after "<" and "/", any case) at or after p and
// returns the position after its ">", or null when there is none.
inline const char* SkipPastEndTag(const char* p, const char* end, const char* name,
                                  std::size_t length) {
    while (p < end) {
        const void* lt = std::memchr(p, '<', static_cast<std::size_t>(end - p));
        if (!lt)
            return nullptr;
        const char* q = static_cast<const char*>(lt) + 1;
        while (q < end && IsHtmlBlank(*q))
            ++q;
        if (q < end && *q == '/') {
            ++q;
            while (q < end && IsHtmlBlank(*q))
                ++q;
            if (TagNameIs(q, end, name, length)) {
                const void* gt = std::memchr(q, '>', static_cast<std::size_t>(end - q));
                return gt ? static_cast<const char*>(gt) + 1 : nullptr;
            }
        }
        p = static_cast<const char*>(lt) + 1;
    }
    return nullptr;
}

} // namespace HTML
