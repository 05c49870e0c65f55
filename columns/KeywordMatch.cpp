#include "columns/KeywordMatch.h"

#include "foundation/CharCase.h"

#include <cstring>

namespace {

unsigned char Fold(unsigned char c, bool matchCase) {
    return matchCase ? c : LowerChar(c);
}

bool MatchesAt(const std::string& word, const CKeywordMatchContext& ctx, std::size_t pos) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        unsigned char w = static_cast<unsigned char>(word[i]);
        if (i > 0 && w == '*')
            continue;
        unsigned char t = static_cast<unsigned char>(ctx.text[pos + i]);
        if (Fold(w, ctx.matchCase) != Fold(t, ctx.matchCase))
            return false;
    }
    return true;
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Passes over a run of line breaks or a tag at pos when the options say so; true when it
// moved.
bool SkipIgnored(const CKeywordMatchContext& ctx, std::size_t& pos) {
    if (ctx.skipLineBreaks && IsLineBreak(ctx.text[pos])) {
        while (pos < ctx.length && IsLineBreak(ctx.text[pos]))
            ++pos;
        return true;
    }
    if (ctx.skipHtmlTags && ctx.text[pos] == '<') {
        const void* close = std::memchr(ctx.text + pos, '>', ctx.length - pos);
        pos = close ? static_cast<std::size_t>(static_cast<const char*>(close) - ctx.text) + 1
                    : ctx.length;
        return true;
    }
    return false;
}

} // namespace

bool IsWordDelimiter(unsigned char c) {
    static const char delimiters[] = "\t\n\r !\"&'()*+,-.:;<>?[]{}";
    return c != 0 && std::strchr(delimiters, c) != nullptr;
}

long FindPattern(const std::string& word, const CKeywordMatchContext& ctx) {
    if (word.empty() || !ctx.text || ctx.length == 0 || word.size() > ctx.length)
        return -1;
    const std::size_t last = ctx.length - word.size(); // last start that fits
    std::size_t pos = ctx.position;
    while (pos <= last) {
        if (SkipIgnored(ctx, pos))
            continue;
        if (MatchesAt(word, ctx, pos))
            return static_cast<long>(pos);
        ++pos;
    }
    return -1;
}

long FindPatternWholeWord(const std::string& word, const CKeywordMatchContext& ctx) {
    if (word.empty() || !ctx.text || ctx.length == 0 || word.size() > ctx.length)
        return -1;
    const std::size_t last = ctx.length - word.size();
    std::size_t pos = ctx.position;
    while (pos <= last) {
        if (SkipIgnored(ctx, pos))
            continue;
        if (IsWordDelimiter(static_cast<unsigned char>(ctx.text[pos]))) {
            ++pos;
            continue;
        }
        // A word starts here. The end of the text ends a word as well as a delimiter does.
        std::size_t end = pos + word.size();
        if (MatchesAt(word, ctx, pos) &&
            (end == ctx.length || IsWordDelimiter(static_cast<unsigned char>(ctx.text[end]))))
            return static_cast<long>(pos);
        while (pos < ctx.length && !IsWordDelimiter(static_cast<unsigned char>(ctx.text[pos])))
            ++pos;
    }
    return -1;
}

bool ContainsPattern(const std::string& word, const CKeywordMatchContext& ctx) {
    return (ctx.wholeWord ? FindPatternWholeWord(word, ctx) : FindPattern(word, ctx)) >= 0;
}
