/*
 * Builds, writes and reads single template tokens and whole token lists. A token's meaning depends
 * on its kind: m_text holds a literal's text or a field's argument, and m_code holds a field code
 * or an unresolved reference's number. Store and Load use the same order for each kind.
 * SerializeOutputTokens wraps them with a count, and OutputTokensText joins the tokens' pattern
 * texts.
 */
#include "columns/OutputToken.h"

#include "columns/OutputFields.h"
#include "foundation/Archive.h"

COutputToken COutputToken::MakeLiteral(std::string text) {
    COutputToken token;
    token.m_kind = Literal;
    token.m_text = std::move(text);
    return token;
}

COutputToken COutputToken::MakeField(std::int32_t code, std::string argument) {
    COutputToken token;
    token.m_kind = Field;
    token.m_code = code;
    token.m_text = std::move(argument);
    return token;
}

COutputToken COutputToken::MakeUnresolved(std::string section, std::string field,
                                          std::int32_t number) {
    COutputToken token;
    token.m_kind = Unresolved;
    token.m_section = std::move(section);
    token.m_field = std::move(field);
    token.m_code = number;
    return token;
}

std::string COutputToken::ToString() const {
    switch (m_kind) {
    case Literal:
        return m_text;
    case Field:
        return CanonicalFieldText(m_code);
    case Unresolved:
        break;
    }
    // The dot stays even without a section: "{x}" would not read back as a reference.
    std::string text = "{" + m_section + "." + m_field;
    text += "}";
    return text;
}

void COutputToken::Store(CArchive& ar) const {
    ar.WriteInt(m_kind);
    ar.BeginChunk();
    switch (m_kind) {
    case Literal:
        ar.WriteString(m_text);
        break;
    case Field:
        ar.WriteString(m_text);
        ar.WriteInt(m_code);
        break;
    case Unresolved: {
        ar.WriteString(m_section);
        ar.WriteString(m_field);
        // The number is written as two bytes, low byte first. For example, -1 becomes 0xFFFF,
        // written as FF FF, and Load turns that back into -1 through the int16 cast.
        const std::uint16_t number = static_cast<std::uint16_t>(m_code);
        const unsigned char bytes[2] = {static_cast<unsigned char>(number & 0xFF),
                                        static_cast<unsigned char>(number >> 8)};
        ar.Write(bytes, sizeof bytes);
        break;
    }
    }
    ar.EndChunk();
}

COutputToken COutputToken::Load(CArchive& ar) {
    const std::int32_t kind = ar.ReadInt(-1);
    COutputToken token;
    ar.BeginChunk();
    switch (kind) {
    case Literal:
        token = MakeLiteral(ar.ReadString());
        break;
    case Field: {
        // The argument is read into a local before the code because the order in which function
        // arguments are evaluated is unspecified. Store writes the string first.
        std::string argument = ar.ReadString();
        token = MakeField(ar.ReadInt(-1), std::move(argument));
        break;
    }
    case Unresolved: {
        std::string section = ar.ReadString();
        std::string field = ar.ReadString();
        unsigned char bytes[2] = {0xFF, 0xFF};
        ar.Read(bytes, sizeof bytes);
        const auto number = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
        token = MakeUnresolved(std::move(section), std::move(field), number);
        break;
    }
    default:
        throw CArchiveExeption(CArchiveExeption::BadValue);
    }
    ar.EndChunk();
    return token;
}

void SerializeOutputTokens(CArchive& ar, COutputTokenList& tokens) {
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(tokens.size()));
        for (const COutputToken& token : tokens)
            token.Store(ar);
        return;
    }
    // The second value is the fewest bytes one record takes: the kind's four bytes plus a chunk
    // header.
    const std::int32_t count = ar.ReadCount(kMaxOutputTokens, 4 + CArchive::kChunkHeaderSize);
    COutputTokenList read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        read.push_back(COutputToken::Load(ar));
    // The caller's list is replaced only after every token has loaded, so a throw from Load leaves
    // it as it was.
    tokens.swap(read);
}

std::string OutputTokensText(const COutputTokenList& tokens) {
    std::string text;
    for (const COutputToken& token : tokens)
        text += token.ToString();
    return text;
}
