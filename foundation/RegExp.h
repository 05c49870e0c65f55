#pragma once
// Our own regular expressions, in the syntax the program's date patterns and the web columns'
// pattern fields are written in:
//   {...}  a capturing group      (...)  a group that does not capture     a|b  alternation
//   * + ?  greedy repeats         *? +? ??  lazy repeats
//   [abc] [a-z] [^...]  classes   .  any byte   ^ $  start and end of the text
//   \x  the byte x itself, except the abbreviations:
//   \a [a-zA-Z0-9]  \b [ \t] (a blank, not a word boundary)  \c [a-zA-Z]  \d [0-9]
//   \h [0-9a-fA-F]  \n (\r|(\r?\n))  \q ("[^"]*")|('[^']*')  \w [a-zA-Z]+  \z [0-9]+
// Matching backtracks and counts its steps: a pattern that would take too long over a large
// page gives up with RegExpStatus::Aborted instead of holding its thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class RegExpStatus { Matched, NoMatch, Aborted };

struct RegExpMatch {
    std::size_t start = 0;
    std::size_t end = 0;
    // Offsets of each capturing group, in the order of their opening braces; (-1, -1) for a
    // group that took no part in the match.
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> groups;

    // The text of group `index`; empty when it took no part or does not exist.
    std::string Group(const std::string& text, std::size_t index) const;
};

class CRegExp {
public:
    // Steps (instructions run and branches taken back) one search may spend.
    static constexpr std::size_t kDefaultBudget = 10000000;

    CRegExp() = default;
    explicit CRegExp(const std::string& pattern, bool matchCase = true) {
        Parse(pattern, matchCase);
    }

    // False on a syntax error (ErrorOffset tells where); the expression then matches nothing.
    bool Parse(const std::string& pattern, bool matchCase = true);
    bool IsValid() const { return m_valid; }
    std::size_t ErrorOffset() const { return m_errorOffset; }
    std::size_t GroupCount() const { return m_groupCount; }

    // The first match starting at or after `from` (leftmost, then as the repeats prefer).
    // Safe to call from several threads on one expression.
    RegExpStatus Match(const char* text, std::size_t length, RegExpMatch& match,
                       std::size_t from = 0, std::size_t budget = kDefaultBudget) const;
    RegExpStatus Match(const std::string& text, RegExpMatch& match, std::size_t from = 0,
                       std::size_t budget = kDefaultBudget) const {
        return Match(text.data(), text.size(), match, from, budget);
    }

    struct Instruction {
        std::uint8_t op;
        std::uint8_t byte;
        std::uint32_t a;
        std::uint32_t b;
    };
    struct ByteSet {
        std::uint32_t bits[8];
        bool Has(unsigned char c) const { return (bits[c >> 5] >> (c & 31)) & 1u; }
        void Add(unsigned char c) { bits[c >> 5] |= 1u << (c & 31); }
    };

private:
    friend class CRegExpCompiler;
    struct Frame;

    RegExpStatus Run(const unsigned char* text, std::size_t length, std::size_t start,
                     std::vector<std::ptrdiff_t>& slots, std::vector<Frame>& stack,
                     std::size_t& steps, std::size_t budget, std::size_t& end) const;

    bool m_valid = false;
    bool m_matchCase = true;
    bool m_anchored = false;
    bool m_canBeEmpty = true;
    std::size_t m_errorOffset = 0;
    std::size_t m_groupCount = 0;
    std::size_t m_slotCount = 0;
    std::vector<Instruction> m_program;
    std::vector<ByteSet> m_classes;
    ByteSet m_first{};
};
