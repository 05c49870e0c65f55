/*
 * Holds an output template's prologue, pattern and epilogue and moves them to and from archives
 * and XML. SetPattern is the one place the pattern text and its tokens change together, except
 * when tokens are loaded from an archive. Loading clamps the repeat count and may rewrite an old
 * list layout into a field box.
 */
#include "columns/OutputTemplate.h"

#include "columns/IndentedText.h"
#include "columns/OutputFields.h"
#include "foundation/Archive.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

const char* const COutputTemplate::kFieldBox =
    "<div style=\"border: 1px solid #696969;padding: 6px; margin: 6px; background-color: "
    "#F6F6F6; \">%s</div>";

bool COutputTemplate::SetPattern(const std::string& text) {
    // Compiling into an empty local list means a failed compile leaves the old text and tokens
    // unchanged.
    COutputTokenList tokens;
    if (!CompileTemplate(text, tokens))
        return false;
    m_pattern = text;
    m_tokens.swap(tokens);
    return true;
}

void COutputTemplate::CopyFrom(const COutputTemplate& other) {
    m_maxOccure = other.m_maxOccure;
    m_pattern = other.m_pattern;
    m_epilogue = other.m_epilogue;
    m_prologue = other.m_prologue;
    m_tokens = other.m_tokens;
}

std::unique_ptr<COutputTemplate> COutputTemplate::Clone() const {
    auto copy = std::make_unique<COutputTemplate>();
    copy->CopyFrom(*this);
    return copy;
}

void COutputTemplate::Serialize(CArchive& ar) {
    ar.BeginChunk();
    ar.Int(m_maxOccure);
    ar.String(m_pattern);
    ar.String(m_epilogue);
    ar.String(m_prologue);
    // The tokens are read as stored, not compiled again from the pattern text read just before
    // them.
    SerializeOutputTokens(ar, m_tokens);
    ar.EndChunk();
    if (ar.IsLoading()) {
        if (m_maxOccure < 0)
            m_maxOccure = 0;
        RewriteLegacyList();
    }
}

void COutputTemplate::RewriteLegacyList() {
    // Only the exact "<UL>"/"</UL>" pair with a pattern starting "<LI>" and holding literal,
    // unresolved reference, literal is rewritten. The reference's text fills the box's "%s".
    if (m_prologue != "<UL>" || m_epilogue != "</UL>" || m_pattern.compare(0, 4, "<LI>") != 0)
        return;
    if (m_tokens.size() != 3 || m_tokens[0].GetKind() != COutputToken::Literal ||
        m_tokens[1].GetKind() != COutputToken::Unresolved ||
        m_tokens[2].GetKind() != COutputToken::Literal)
        return;
    std::string box = kFieldBox;
    box.replace(box.find("%s"), 2, m_tokens[1].ToString());
    m_prologue.clear();
    m_epilogue.clear();
    SetPattern(box);
}

void COutputTemplate::WriteXml(std::string& out, int indent) const {
    std::string open = "<output";
    if (m_maxOccure != 0)
        open += " maxoccure='" + std::to_string(m_maxOccure) + "'";
    open += ">";
    AppendIndentedLine(out, indent, open);
    auto text = [&](const char* name, const std::string& value) {
        AppendIndentedLine(out, indent + 1,
                           std::string("<") + name + "><![CDATA[" + XML::UrlEncode(value) +
                               "]]></" + name + ">");
    };
    if (!m_prologue.empty())
        text("prologue", m_prologue);
    // The pattern is written from the tokens rather than from the stored text.
    if (!m_tokens.empty())
        text("pattern", OutputTokensText(m_tokens));
    if (!m_epilogue.empty())
        text("epilogue", m_epilogue);
    AppendIndentedLine(out, indent, "</output>");
}

bool COutputTemplate::ReadXml(const XML::Node& element, bool decode) {
    auto text = [&](const char* name) {
        const std::string& value = element.FindChildNoCase(name)->GetValue();
        return decode ? XML::UrlDecode(value) : value;
    };
    // If SetPattern fails, the count, prologue and epilogue are already replaced while the old
    // pattern and tokens stay.
    SetMaxOccure(element.GetAttributeInt("maxoccure", 0));
    m_prologue = text("prologue");
    m_epilogue = text("epilogue");
    return SetPattern(text("pattern"));
}
