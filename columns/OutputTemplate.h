#pragma once
// A web or script column's output template: a prologue, a pattern repeated for each record,
// an epilogue and the most repetitions shown (0 = no limit). The pattern is kept as its text
// and as the tokens compiled from it.
#include "columns/OutputToken.h"

#include <memory>
#include <string>

class CArchive;
namespace XML {
class Node;
}

class COutputTemplate {
public:
    // The box a single field's output is shown in ("%s" is the field).
    static const char* const kFieldBox;

    std::int32_t GetMaxOccure() const { return m_maxOccure; }
    // Negative values are taken as 0.
    void SetMaxOccure(std::int32_t value) { m_maxOccure = value < 0 ? 0 : value; }
    const std::string& GetPattern() const { return m_pattern; }
    const std::string& GetPrologue() const { return m_prologue; }
    const std::string& GetEpilogue() const { return m_epilogue; }
    void SetPrologue(const std::string& text) { m_prologue = text; }
    void SetEpilogue(const std::string& text) { m_epilogue = text; }
    const COutputTokenList& GetTokens() const { return m_tokens; }

    // Compiles the text; on success the text and the tokens replace the old ones.
    bool SetPattern(const std::string& text);
    void CopyFrom(const COutputTemplate& other);
    std::unique_ptr<COutputTemplate> Clone() const;

    // One chunk: maxoccure, pattern text, epilogue, prologue, the tokens. A template read in
    // the old list form ("<UL>", "<LI>" and one field, "</UL>") is rewritten to the box form.
    void Serialize(CArchive& ar);
    // The "output" element inside a column element; texts percent-encoded in CDATA sections.
    void WriteXml(std::string& out, int indent) const;
    // Reads an "output" element (maxoccure attribute, prologue, pattern and epilogue
    // children); `decode` takes the texts out of the percent form of the column files.
    // False when the pattern holds more tokens than a tree file reads back.
    bool ReadXml(const XML::Node& element, bool decode);

private:
    void RewriteLegacyList();

    std::int32_t m_maxOccure = 0;
    std::string m_pattern;
    std::string m_epilogue;
    std::string m_prologue;
    COutputTokenList m_tokens;
};
