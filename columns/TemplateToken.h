#pragma once
// One token of a parsed search pattern: a literal text that is searched for on the page, or a
// field that takes the text between the literals around it. Tokens are plain values.
#include "columns/TemplateField.h"

#include <cstdint>
#include <string>
#include <vector>

class CTemplateToken {
public:
    enum Kind : std::int32_t { Field = 0, Text = 1 };

    static CTemplateToken MakeText(std::string text);
    static CTemplateToken MakeField(CTemplateField field);

    Kind GetKind() const { return m_kind; }
    bool IsField() const { return m_kind == Field; }
    // The literal's text, or the field in its text form.
    std::string GetText() const { return IsField() ? m_field.ToString() : m_text; }
    const std::string& GetLiteral() const { return m_text; }
    const CTemplateField& GetField() const { return m_field; }
    CTemplateField& GetField() { return m_field; }

    // The kind (int32), then the token's fields in one chunk.
    void Store(CArchive& ar) const;
    // Raises CArchiveExeption (BadValue) for a kind it does not know.
    static CTemplateToken Load(CArchive& ar);

    bool operator==(const CTemplateToken& o) const {
        return m_kind == o.m_kind && m_text == o.m_text && m_field == o.m_field;
    }

private:
    Kind m_kind = Text;
    std::string m_text;
    CTemplateField m_field;
};

using CTemplateTokenList = std::vector<CTemplateToken>;

// What ParseSearchPattern and ValidateSearchPattern report.
enum SearchPatternError {
    SearchPatternOk = 0,
    SearchPatternNoTokens = 1,       // nothing to search for
    SearchPatternAdjacentFields = 2, // two fields without a literal between them
    SearchPatternSyntax = 3,         // a brace that is not closed, or "{" inside braces (1.0)
    SearchPatternNoFields = 4,       // literals only
    SearchPatternTooLong = 5,        // more tokens than kMaxSearchTokens
};

// The most tokens one search pattern may hold: what a tree file reads back.
constexpr std::int32_t kMaxSearchTokens = 100000;

// Parses a pattern in the syntax of a template version: 135 (text outside braces is literal,
// "{name ...}" a field, "{*}" a skip between two literals) or 100 (every piece in braces,
// "{%name ...}" a field, text outside braces ignored). Quoted parts inside braces may hold
// "}". True when it parsed and gave at least one token and no more than kMaxSearchTokens;
// the tokens then replace the list's.
bool ParseSearchPattern(const std::string& text, int version, CTemplateTokenList& tokens,
                        int& error);
// True when there is a field and no two fields stand next to each other.
bool ValidateSearchPattern(const CTemplateTokenList& tokens, int& error);
// The tokens as a version-135 pattern; a skip stands between two literals that follow each
// other.
std::string JoinSearchPattern(const CTemplateTokenList& tokens);
