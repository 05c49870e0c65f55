/*
 * Builds, stores and parses the tokens of a search pattern. ParseSearchPattern turns pattern text
 * into tokens with the parser of its template version; both parsers find brace pairs through
 * FindClose and build fields through FieldFrom. ValidateSearchPattern checks a token list, and
 * JoinSearchPattern writes it back in the version-135 syntax. Store and Load carry a single token
 * through an archive.
 */
#include "columns/TemplateToken.h"

#include "foundation/Archive.h"

CTemplateToken CTemplateToken::MakeText(std::string text) {
    CTemplateToken token;
    token.m_kind = Text;
    token.m_text = std::move(text);
    return token;
}

CTemplateToken CTemplateToken::MakeField(CTemplateField field) {
    CTemplateToken token;
    token.m_kind = Field;
    token.m_field = std::move(field);
    return token;
}

void CTemplateToken::Store(CArchive& ar) const {
    ar.WriteInt(m_kind);
    ar.BeginChunk();
    if (IsField()) {
        // Serialize is not const, so the field is written from a copy.
        CTemplateField field = m_field;
        field.Serialize(ar);
    } else {
        ar.WriteString(m_text);
    }
    ar.EndChunk();
}

CTemplateToken CTemplateToken::Load(CArchive& ar) {
    const std::int32_t kind = ar.ReadInt(-1);
    // The kind is checked before the chunk is opened or the token is filled in, so a bad value
    // stops the read there.
    if (kind != Field && kind != Text)
        throw CArchiveExeption(CArchiveExeption::BadValue);
    CTemplateToken token;
    token.m_kind = static_cast<Kind>(kind);
    ar.BeginChunk();
    if (token.IsField())
        token.m_field.Serialize(ar);
    else
        token.m_text = ar.ReadString();
    ar.EndChunk();
    return token;
}

namespace {

// The closing brace of the pair opened at `open`, stepping over quoted runs; npos when none.
// A "{" outside quotes is reported through `nested`.
std::size_t FindClose(const std::string& text, std::size_t open, bool& nested) {
    nested = false;
    char quote = 0;
    // A quote of either kind opens a run that only the same quote closes, so in {a "}" b} the
    // brace inside the quotes is stepped over and the last one closes the pair.
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            nested = true;
        } else if (c == '}') {
            return i;
        }
    }
    return std::string::npos;
}

CTemplateField FieldFrom(const std::string& inner) {
    CTemplateField field;
    field.ParseAttributes(inner);
    return field;
}

bool Parse135(const std::string& text, CTemplateTokenList& tokens, int& error) {
    std::size_t pos = 0;
    std::string literal;
    // Literal text gathers in one string and becomes a single Text token only when a brace pair or
    // the end of the text is reached.
    auto flush = [&]() {
        if (!literal.empty())
            tokens.push_back(CTemplateToken::MakeText(literal));
        literal.clear();
    };
    while (pos < text.size()) {
        const std::size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            literal += text.substr(pos);
            break;
        }
        literal += text.substr(pos, open - pos);
        bool nested = false;
        const std::size_t close = FindClose(text, open, nested);
        if (close == std::string::npos) {
            error = SearchPatternSyntax;
            return false;
        }
        const std::string inner = text.substr(open + 1, close - open - 1);
        flush();
        // "{*}" adds no token, but the flush before it still ends the literal. So "a{*}b" gives
        // two Text tokens, a and b, and "Price: {price} EUR" gives Text, Field, Text.
        if (inner != "*")
            tokens.push_back(CTemplateToken::MakeField(FieldFrom(inner)));
        pos = close + 1;
        // The count is checked after each brace pair, so a pattern is stopped as soon as it passes
        // kMaxSearchTokens, not after it has all been read.
        if (tokens.size() > static_cast<std::size_t>(kMaxSearchTokens)) {
            error = SearchPatternTooLong;
            return false;
        }
    }
    flush();
    return true;
}

bool Parse100(const std::string& text, CTemplateTokenList& tokens, int& error) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('{', pos);
        if (open == std::string::npos)
            break;
        bool nested = false;
        const std::size_t close = FindClose(text, open, nested);
        // Unlike version 135, a "{" inside braces is a syntax error here. Empty braces add
        // nothing, and text between the pairs is never read.
        if (close == std::string::npos || nested) {
            error = SearchPatternSyntax;
            return false;
        }
        const std::string inner = text.substr(open + 1, close - open - 1);
        if (!inner.empty() && inner[0] == '%')
            tokens.push_back(CTemplateToken::MakeField(FieldFrom(inner.substr(1))));
        else if (!inner.empty())
            tokens.push_back(CTemplateToken::MakeText(inner));
        pos = close + 1;
        if (tokens.size() > static_cast<std::size_t>(kMaxSearchTokens)) {
            error = SearchPatternTooLong;
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseSearchPattern(const std::string& text, int version, CTemplateTokenList& tokens,
                        int& error) {
    error = SearchPatternOk;
    // Empty text or an unknown version returns false with error still SearchPatternOk.
    if (text.empty() || (version != 100 && version != 135))
        return false;
    // Parsing goes into a separate list, so on a syntax or length error the caller's tokens stay
    // as they were.
    CTemplateTokenList parsed;
    const bool ok = version == 135 ? Parse135(text, parsed, error) : Parse100(text, parsed, error);
    if (!ok)
        return false;
    if (parsed.size() > static_cast<std::size_t>(kMaxSearchTokens)) {
        error = SearchPatternTooLong;
        return false;
    }
    tokens.swap(parsed);
    if (tokens.empty()) {
        error = SearchPatternNoTokens;
        return false;
    }
    return true;
}

bool ValidateSearchPattern(const CTemplateTokenList& tokens, int& error) {
    error = SearchPatternOk;
    if (tokens.empty()) {
        error = SearchPatternNoTokens;
        return false;
    }
    bool anyField = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].IsField())
            continue;
        anyField = true;
        // For Text, Field, Field the second field follows the first with no literal between them,
        // which gives SearchPatternAdjacentFields.
        if (i + 1 < tokens.size() && tokens[i + 1].IsField()) {
            error = SearchPatternAdjacentFields;
            return false;
        }
    }
    if (!anyField)
        error = SearchPatternNoFields;
    return anyField;
}

std::string JoinSearchPattern(const CTemplateTokenList& tokens) {
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Two literals in a row get "{*}" between them so they read back as two tokens: Text a
        // then Text b gives "a{*}b".
        if (i > 0 && !tokens[i].IsField() && !tokens[i - 1].IsField())
            text += "{*}";
        text += tokens[i].GetText();
    }
    return text;
}
