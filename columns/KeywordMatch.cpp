#include "columns/KeywordMatch.h"

#include "foundation/CharCase.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<unsigned char, 256> IdentityTable() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    return table;
}

constexpr std::array<bool, 256> DelimiterTable() {
    std::array<bool, 256> table{};
    for (const char c : "\t\n\r !\"&'()*+,-.:;<>?[]{}")
        if (c != 0)
            table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<unsigned char, 256> kIdentity = IdentityTable();
constexpr std::array<bool, 256> kDelimiters = DelimiterTable();

// The bytes as the options compare them, by table: a search reads every byte of every item's
// text, and a call per byte to fold it cost more than the comparisons.
const unsigned char* FoldTable(bool matchCase) {
    return matchCase ? kIdentity.data() : LowerCharTable();
}

bool MatchesAt(const std::string& word, const CKeywordMatchContext& ctx, std::size_t pos,
               const unsigned char* fold) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        unsigned char w = static_cast<unsigned char>(word[i]);
        if (i > 0 && w == '*')
            continue;
        unsigned char t = static_cast<unsigned char>(ctx.text[pos + i]);
        if (fold[w] != fold[t])
            return false;
    }
    return true;
}

bool IsLineBreak(unsigned char c) {
    return c == '\r' || c == '\n';
}

// Passes over a run of line breaks or a tag at pos when the options say so; true when it
// moved.
bool SkipIgnored(const CKeywordMatchContext& ctx, std::size_t& pos) {
    if (ctx.skipLineBreaks && IsLineBreak(static_cast<unsigned char>(ctx.text[pos]))) {
        while (pos < ctx.length && IsLineBreak(static_cast<unsigned char>(ctx.text[pos])))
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
    return kDelimiters[c];
}

long FindPattern(const std::string& word, const CKeywordMatchContext& ctx) {
    if (word.empty() || !ctx.text || ctx.length == 0 || word.size() > ctx.length)
        return -1;
    const unsigned char* fold = FoldTable(ctx.matchCase);
    const unsigned char first = fold[static_cast<unsigned char>(word[0])];
    const std::size_t last = ctx.length - word.size(); // last start that fits
    std::size_t pos = ctx.position;
    while (pos <= last) {
        const unsigned char c = static_cast<unsigned char>(ctx.text[pos]);
        // Most bytes neither begin what is stepped over nor the word.
        if (fold[c] != first && c != '<' && !IsLineBreak(c)) {
            ++pos;
            continue;
        }
        if (SkipIgnored(ctx, pos))
            continue;
        if (MatchesAt(word, ctx, pos, fold))
            return static_cast<long>(pos);
        ++pos;
    }
    return -1;
}

long FindPatternWholeWord(const std::string& word, const CKeywordMatchContext& ctx) {
    if (word.empty() || !ctx.text || ctx.length == 0 || word.size() > ctx.length)
        return -1;
    const unsigned char* fold = FoldTable(ctx.matchCase);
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
        if (MatchesAt(word, ctx, pos, fold) &&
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
