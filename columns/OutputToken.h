#pragma once
// One token of a compiled output template: a literal text, a field of the field table (with
// the argument written after it in parentheses) or a reference the table does not know (a
// web column's "{template.field}", or a misspelt field, kept so the pattern writes back).
// Tokens are plain values; a token list is copied to clone it.
#include <cstdint>
#include <string>
#include <vector>

class CArchive;

class COutputToken {
public:
    enum Kind : std::int32_t { Literal = 0, Field = 1, Unresolved = 2 };

    static COutputToken MakeLiteral(std::string text);
    static COutputToken MakeField(std::int32_t code, std::string argument);
    static COutputToken MakeUnresolved(std::string section, std::string field, std::int32_t number);

    Kind GetKind() const { return m_kind; }
    // The literal's text.
    const std::string& GetText() const { return m_text; }
    // A field: its code in the field table and its argument text.
    std::int32_t GetCode() const { return m_code; }
    const std::string& GetArgument() const { return m_text; }
    // An unresolved reference: its section, field name and number (-1 without an argument).
    const std::string& GetSection() const { return m_section; }
    const std::string& GetField() const { return m_field; }
    std::int32_t GetNumber() const { return m_code; }

    // The text the token stands for in a pattern: the literal, the field's canonical text,
    // or "{section.field}" (the dot written even when the section is empty, so the text
    // compiles back to the same token).
    std::string ToString() const;

    // The record: the kind as int32, then one chunk with the kind's fields.
    void Store(CArchive& ar) const;
    // Raises CArchiveExeption (BadValue) for a kind it does not know.
    static COutputToken Load(CArchive& ar);

    bool operator==(const COutputToken& o) const {
        return m_kind == o.m_kind && m_text == o.m_text && m_section == o.m_section &&
               m_field == o.m_field && m_code == o.m_code;
    }

private:
    Kind m_kind = Literal;
    std::string m_text; // literal text or field argument
    std::string m_section;
    std::string m_field;
    std::int32_t m_code = -1; // field code, or the unresolved token's number
};

using COutputTokenList = std::vector<COutputToken>;

constexpr std::int32_t kMaxOutputTokens = 100000;

// The token count (int32), then each token's record.
void SerializeOutputTokens(CArchive& ar, COutputTokenList& tokens);
// The tokens' texts joined.
std::string OutputTokensText(const COutputTokenList& tokens);
