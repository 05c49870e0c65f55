/*
 * Byte-level text helpers: whitespace collapsing, line limiting and splitting, word truncation,
 * searches, trimming and size formatting. Each in-place editor has a char-buffer form that returns
 * the new length. Its std::string overload runs that form through InPlace and shrinks the string
 * to the result.
 */
#include "foundation/TextHelpers.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsTrimSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Each maximal run of matching characters becomes one blank, even at the start or end; "a \r\n b"
// becomes "a b". The write index never passes the read index, so the buffer can be rewritten in
// place.
template <typename IsRunChar>
std::size_t CollapseRuns(char* text, std::size_t length, IsRunChar isRunChar) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < length;) {
        if (isRunChar(text[i])) {
            while (i < length && isRunChar(text[i]))
                ++i;
            text[out++] = ' ';
        } else {
            text[out++] = text[i++];
        }
    }
    return out;
}

// An empty string is skipped, so &text[0] is only taken on a string with at least one character.
template <typename Core> void InPlace(std::string& text, Core core) {
    if (text.empty())
        return;
    text.resize(core(&text[0], text.size()));
}

} // namespace

std::size_t CollapseWhitespace(char* text, std::size_t length) {
    return CollapseRuns(text, length,
                        [](char c) { return c == '\t' || c == ' ' || IsLineBreak(c); });
}

void CollapseWhitespace(std::string& text) {
    InPlace(text, [](char* t, std::size_t n) { return CollapseWhitespace(t, n); });
}

// Like CollapseWhitespace, except that tabs are kept as they are.
std::size_t CollapseSpaces(char* text, std::size_t length) {
    return CollapseRuns(text, length, [](char c) { return c == ' ' || IsLineBreak(c); });
}

void CollapseSpaces(std::string& text) {
    InPlace(text, [](char* t, std::size_t n) { return CollapseSpaces(t, n); });
}

namespace {

// The index of the first CR or LF at or after `from`, else `length`.
std::size_t NextLineBreak(const char* text, std::size_t from, std::size_t length) {
    // LF is searched for first, then CR only up to that LF, so the text is not scanned past the
    // first LF.
    const void* lf = std::memchr(text + from, '\n', length - from);
    const std::size_t lfAt =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) : length;
    const void* cr = std::memchr(text + from, '\r', lfAt - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text) : lfAt;
}

} // namespace

// Drops leading and trailing line breaks and keeps a single break from each run of them. Stops
// after maxLines lines; zero or less means no limit. With 2, "\n\na\r\n\r\nb\nc" becomes "a\r\nb".
std::size_t LimitLines(char* text, std::size_t length, int maxLines) {
    std::size_t out = 0;
    int lines = 0;
    std::size_t i = 0;
    while (i < length && IsLineBreak(text[i]))
        ++i;
    while (i < length) {
        if (maxLines > 0 && lines == maxLines)
            break;
        // The line is moved as one run: descriptions are long and this runs for every item.
        const std::size_t lineEnd = NextLineBreak(text, i, length);
        if (out != i)
            std::memmove(text + out, text + i, lineEnd - i);
        out += lineEnd - i;
        i = lineEnd;
        ++lines;
        if (i == length)
            break;
        std::size_t breakStart = i;
        // A CRLF is kept as a pair; a lone CR or LF, or the first byte of "\n\r", is kept as one
        // byte.
        std::size_t breakLength = text[i] == '\r' && i + 1 < length && text[i + 1] == '\n' ? 2 : 1;
        while (i < length && IsLineBreak(text[i]))
            ++i;
        // No break is written after the last kept line, which is how trailing breaks disappear.
        bool another = i < length && !(maxLines > 0 && lines == maxLines);
        if (another) {
            // Moving left never overwrites unread input: out <= breakStart.
            std::memmove(text + out, text + breakStart, breakLength);
            out += breakLength;
        }
    }
    return out;
}

void LimitLines(std::string& text, int maxLines) {
    InPlace(text, [maxLines](char* t, std::size_t n) { return LimitLines(t, n, maxLines); });
}

// Appends to `lines` without clearing it; empty lines are skipped.
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && IsLineBreak(text[i]))
            ++i;
        std::size_t start = i;
        while (i < n && !IsLineBreak(text[i]))
            ++i;
        if (i > start)
            lines.push_back(text.substr(start, i - start));
    }
}

// Only text of at least maxChars bytes is cut, at the first blank or "." at or after maxChars.
// With maxChars 7, "Hello world again" becomes "Hello world...". Without such a cut point the text
// is left whole.
void TruncateAtWord(std::string& text, std::size_t maxChars, bool addEllipsis) {
    if (text.size() < maxChars)
        return;
    std::string::size_type cut = text.find_first_of(" .", maxChars);
    if (cut == std::string::npos)
        return;
    text.resize(cut);
    TrimRightSpaces(text);
    if (addEllipsis)
        text += "...";
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::ptrdiff_t FindBytes(const char* needle, const char* text, std::size_t textLength,
                         std::size_t needleLength) {
    // An empty needle matches at 0, even when text is null.
    if (needleLength == 0)
        return 0;
    if (!text || !needle || needleLength > textLength)
        return -1;
    for (std::size_t i = 0; i + needleLength <= textLength; ++i)
        if (text[i] == needle[0] && std::memcmp(text + i, needle, needleLength) == 0)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Everything from a '<' up to the next '>' is skipped, so an unclosed tag hides the rest of the
// text.
std::ptrdiff_t FindOutsideTags(std::size_t textLength, const char* text, const char* needle,
                               std::size_t needleLength) {
    if (!text || !needle || needleLength == 0)
        return -1;
    bool inTag = false;
    for (std::size_t i = 0; i < textLength; ++i) {
        if (inTag) {
            if (text[i] == '>')
                inTag = false;
            continue;
        }
        // The match is tested before the '<', so a needle that begins with '<' is found at the
        // start of a tag.
        if (needleLength <= textLength - i && std::memcmp(text + i, needle, needleLength) == 0)
            return static_cast<std::ptrdiff_t>(i);
        if (text[i] == '<')
            inTag = true;
    }
    return -1;
}

void TrimRightSpaces(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsTrimSpace(text[end - 1]))
        --end;
    text.resize(end);
}

void TrimLeftSpaces(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsTrimSpace(text[start]))
        ++start;
    text.erase(0, start);
}

std::ptrdiff_t ReverseFindChar(const std::string& text, char byte) {
    std::string::size_type at = text.rfind(byte);
    return at == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::string FormatByteSize(std::int64_t size) {
    char buffer[64];
    std::string out;
    std::int64_t rest = size;
    // The limits are strictly greater: exactly 1048576 gives "1024 KB ". A remainder is dropped
    // once a larger unit is printed, so 1500 gives "1 KB ", trailing blank included. "bytes"
    // appears only when there is no MB or KB part.
    if (rest > 1048576) {
        std::snprintf(buffer, sizeof buffer, "%lld MB ", static_cast<long long>(rest / 1048576));
        out += buffer;
        rest %= 1048576;
    }
    if (rest > 1024) {
        std::snprintf(buffer, sizeof buffer, "%lld KB ", static_cast<long long>(rest / 1024));
        out += buffer;
        rest %= 1024;
    }
    if (out.empty()) {
        std::snprintf(buffer, sizeof buffer, "%lld bytes", static_cast<long long>(rest));
        out += buffer;
    }
    return out;
}

bool IsBlankText(const std::string& text) {
    // Empty text counts as blank.
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}
