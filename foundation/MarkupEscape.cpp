/*
 * Replaces the chosen markup characters of a text with entities in one pass; EscapeHtmlText sets
 * all five flags.
 */
#include "foundation/MarkupEscape.h"

std::string EscapeMarkup(const std::string& text, unsigned flags) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // An unflagged character is copied unchanged: with only ESCAPE_LT, "a<b&c" becomes "a&lt;b&c".
    for (char c : text) {
        if (c == '&' && (flags & ESCAPE_AMP))
            out += "&amp;";
        else if (c == '<' && (flags & ESCAPE_LT))
            out += "&lt;";
        else if (c == '>' && (flags & ESCAPE_GT))
            out += "&gt;";
        else if (c == '"' && (flags & ESCAPE_QUOT))
            out += "&quot;";
        else if (c == '\'' && (flags & ESCAPE_APOS))
            out += "&#39;";
        else
            out += c;
    }
    return out;
}

std::string EscapeHtmlText(const std::string& text) {
    return EscapeMarkup(text, ESCAPE_AMP | ESCAPE_LT | ESCAPE_GT | ESCAPE_QUOT | ESCAPE_APOS);
}
