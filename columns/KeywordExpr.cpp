/*
 * Turns a keyword pattern into a node tree. Operator words are first replaced by symbols, then
 * ParseExpression splits at top-level operators. ParseUnary handles negation and parentheses, and
 * ParseTerm trims each word or phrase. Quoted parts are passed over when looking for operators and
 * parentheses.
 */
#include "columns/KeywordExpr.h"

#include <vector>

namespace {

// Deeper parentheses than this are read as plain text, so the parser's recursion is bounded.
constexpr int kMaxNesting = 64;

// Scanning resumes past each replacement, so replaced text is never searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        std::size_t hit = text.find(from, at);
        if (hit == std::string::npos)
            break;
        out.append(text, at, hit - at);
        out += to;
        at = hit + from.size();
    }
    out.append(text, at, std::string::npos);
    text.swap(out);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Index of the ")" closing the "(" at open, skipping nested parentheses and quoted parts;
// npos when it is missing.
std::size_t MatchingParen(const std::string& text, std::size_t open) {
    // Depth starts at zero and the opening "(" itself raises it to one, so the first ")" that
    // brings it back to zero closes it.
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

std::unique_ptr<CKeywordNode> ParseExpression(const std::string& text, int nesting);

std::unique_ptr<CKeywordNode> ParseTerm(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    // Blanks and quote marks are stripped from both ends, so a quoted phrase with a trailing blank
    // becomes the bare phrase.
    while (begin < end && (IsBlank(text[begin]) || text[begin] == '"'))
        ++begin;
    while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '"'))
        --end;
    return std::make_unique<CKeywordTerm>(text.substr(begin, end - begin));
}

std::unique_ptr<CKeywordNode> ParseUnary(const std::string& text, int nesting) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    // A "!" negates only the single term after it; a parenthesized group after it is read as plain
    // term text.
    if (at < text.size() && text[at] == '!')
        return std::make_unique<CKeywordNotNode>(ParseTerm(text.substr(at + 1)));
    // When the closing parenthesis is missing, the group's inner text runs to the end of the text.
    if (at < text.size() && text[at] == '(' && nesting < kMaxNesting) {
        std::size_t close = MatchingParen(text, at);
        std::string inner =
            text.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
        return std::make_unique<CKeywordGroupNode>(ParseExpression(inner, nesting + 1));
    }
    return ParseTerm(text);
}

// Splits at every top-level operator and builds the right-grouped chain from its end, so a
// long chain costs no recursion here either.
std::unique_ptr<CKeywordNode> ParseExpression(const std::string& text, int nesting) {
    std::vector<std::unique_ptr<CKeywordNode>> operands;
    std::vector<bool> isAnd;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A stray ")" never drives the depth below zero, so operators after it are still found
            // at the top level.
            if (depth > 0)
                --depth;
        } else if (depth == 0 && (c == '&' || c == '+' || c == '|')) {
            operands.push_back(ParseUnary(text.substr(start, i - start), nesting));
            // Both "&" and "+" mean and.
            isAnd.push_back(c != '|');
            start = i + 1;
        }
    }
    std::unique_ptr<CKeywordNode> node =
        operands.empty() ? ParseUnary(text, nesting) : ParseUnary(text.substr(start), nesting);
    // For example, "a&b|c" gives operands a and b and a last node c; going backwards builds Or(b,
    // c), then And(a, Or(b, c)).
    for (std::size_t i = operands.size(); i-- > 0;) {
        if (isAnd[i])
            node = std::make_unique<CKeywordAndNode>(std::move(operands[i]), std::move(node));
        else
            node = std::make_unique<CKeywordOrNode>(std::move(operands[i]), std::move(node));
    }
    return node;
}

// Operator words need a space on each side, so "a AND b" becomes "a&b" while a word such as
// "brand" is kept.
std::string ReplaceOperatorWords(std::string text) {
    ReplaceAll(text, " AND ", "&");
    ReplaceAll(text, " OR ", "|");
    ReplaceAll(text, " and ", "&");
    ReplaceAll(text, " or ", "|");
    return text;
}

} // namespace

// m_text is declared before m_root, so it already holds the replaced text when the parser reads it
// here.
CKeywordExpr::CKeywordExpr(const std::string& text)
    : m_text(ReplaceOperatorWords(text)), m_root(ParseExpression(m_text, 0)) {}

std::unique_ptr<CKeywordNode> CKeywordExpr::Parse(const std::string& text) {
    return ParseExpression(ReplaceOperatorWords(text), 0);
}
