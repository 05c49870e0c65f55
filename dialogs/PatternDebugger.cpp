/*
 * Step parses the pattern again on every call, keeps only its non-empty literal pieces, and
 * searches for the next piece from the end of the last match; the members hold that place between
 * calls.
 */
#include "dialogs/PatternDebugger.h"

#include "columns/TemplateToken.h"
#include "dialogs/PatternBuilder.h"

#include <vector>

void CPatternDebugger::Reset() {
    m_next = 0;
    m_pos = 0;
    m_at = 0;
    m_piece.clear();
}

CPatternDebugger::Result CPatternDebugger::Step(const std::string& page, const std::string& pattern,
                                                int version) {
    CTemplateTokenList tokens;
    int error = 0;
    if (!ParseSearchPattern(pattern, version, tokens, error))
        return PatternError;
    std::vector<std::string> pieces;
    for (const CTemplateToken& token : tokens) {
        if (token.GetKind() == CTemplateToken::Text && !token.GetText().empty())
            pieces.push_back(token.GetText());
    }
    if (pieces.empty())
        return PatternError;
    // Wraps to the first piece after the last one, and also when an edited pattern now has fewer
    // pieces.
    if (m_next >= pieces.size())
        m_next = 0;
    const std::string& piece = pieces[m_next];
    const std::size_t at = FindTextFrom(page, piece, m_pos, false);
    if (at == std::string::npos)
        return NotFound;
    m_piece = piece;
    m_at = at;
    m_pos = at + piece.size();
    ++m_next;
    return Found;
}
