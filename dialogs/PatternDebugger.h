#pragma once
// The page view's "Debug Pattern": each Step looks for the pattern's next literal piece after
// the place the last one was found, so the user sees where the pattern stops matching. After
// the last piece the next Step starts the pieces again (the next record); Reset starts over at
// the page's start.
#include <cstddef>
#include <string>

class CPatternDebugger {
public:
    enum Result { Found, NotFound, PatternError };

    void Reset();
    // `pattern` in the syntax of template `version`; a pattern that does not parse, or has no
    // literal piece, is a PatternError. NotFound leaves the place as it was.
    Result Step(const std::string& page, const std::string& pattern, int version);

    const std::string& Piece() const { return m_piece; }
    std::size_t At() const { return m_at; }
    std::size_t End() const { return m_pos; }

private:
    std::size_t m_next = 0;
    std::size_t m_pos = 0;
    std::size_t m_at = 0;
    std::string m_piece;
};
