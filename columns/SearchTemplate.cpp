/*
 * Holds a search template: its pattern text, the tokens parsed from it, its options and the
 * records from the last match. Serialize gives the binary form, reading the later fields only from
 * archives new enough to hold them. WriteXml and ReadXml give the text form. CopyFrom deep-copies
 * the records and gives them a fresh stamp from NewLineage, while the lineage itself is carried
 * over.
 */
#include "columns/SearchTemplate.h"

#include "columns/IndentedText.h"
#include "foundation/Archive.h"
#include "foundation/XmlNode.h"
#include "foundation/XmlTextTools.h"

#include <atomic>

namespace {
const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}
} // namespace

void CSearchTemplate::SetOptions(bool matchCase, bool lineBreaks, bool clean, bool images) {
    m_matchCase = matchCase;
    m_lineBreaks = lineBreaks;
    m_clean = clean;
    m_images = images;
}

bool CSearchTemplate::SetPattern(const std::string& text, int version) {
    // The text is kept even when it does not parse. An empty pattern is valid and leaves no
    // tokens.
    m_pattern = text;
    m_tokens.clear();
    if (text.empty())
        return true;
    int error = 0;
    return ParseSearchPattern(text, version, m_tokens, error);
}

std::vector<std::string> CSearchTemplate::ListFieldNames() const {
    std::vector<std::string> names;
    for (const CTemplateToken& token : m_tokens) {
        if (token.IsField())
            names.push_back(token.GetField().name);
    }
    return names;
}

// The index counts fields only: in text, field a, text, field b, "b" has index 1. The result is -1
// when the name is absent.
int CSearchTemplate::FindFieldIndex(const std::string& name) const {
    int index = 0;
    for (const CTemplateToken& token : m_tokens) {
        if (!token.IsField())
            continue;
        if (token.GetField().name == name)
            return index;
        ++index;
    }
    return -1;
}

// n counts text tokens only, skipping fields. The result is null when there are n or fewer text
// tokens.
const CTemplateToken* CSearchTemplate::GetTextToken(int n) const {
    int index = 0;
    for (const CTemplateToken& token : m_tokens) {
        if (token.IsField())
            continue;
        if (index++ == n)
            return &token;
    }
    return nullptr;
}

int CSearchTemplate::CountTextTokens() const {
    int count = 0;
    for (const CTemplateToken& token : m_tokens)
        count += token.IsField() ? 0 : 1;
    return count;
}

CWebResultRef CSearchTemplate::GetResult(std::size_t index) const {
    return index < m_results.size() ? m_results[index] : CWebResultRef();
}

std::uint64_t CSearchTemplate::NewLineage() {
    // The counter is atomic, so templates on different threads never get the same number. The
    // first value handed out is 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void CSearchTemplate::CopyFrom(const CSearchTemplate& other) {
    if (&other == this)
        return;
    CopySettingsFrom(other);
    m_lineage = other.m_lineage;
    m_foundCount = other.m_foundCount;
    m_results.clear();
    // Each record is copied into a new object, so the copy shares no record with other.
    for (const CWebResultRef& r : other.m_results)
        m_results.push_back(std::make_shared<CWebResult>(*r));
    // A new stamp marks the copied records as a different set from the source's, though the
    // lineage is the same.
    m_resultsStamp = NewLineage();
}

void CSearchTemplate::CopySettingsFrom(const CSearchTemplate& other) {
    m_maxOccure = other.m_maxOccure;
    m_name = other.m_name;
    m_pattern = other.m_pattern;
    m_prologue = other.m_prologue;
    m_epilogue = other.m_epilogue;
    m_tokens = other.m_tokens;
    m_matchCase = other.m_matchCase;
    m_lineBreaks = other.m_lineBreaks;
    m_clean = other.m_clean;
    m_images = other.m_images;
}

std::unique_ptr<CSearchTemplate> CSearchTemplate::Clone() const {
    auto copy = std::make_unique<CSearchTemplate>();
    copy->CopyFrom(*this);
    return copy;
}

void CSearchTemplate::Serialize(CArchive& ar) {
    const int version = GetArchiveVersion();
    ar.BeginChunk();
    ar.Int(m_maxOccure);
    ar.Int(m_foundCount);
    ar.String(m_name);
    ar.String(m_pattern);
    ar.String(m_prologue);
    ar.String(m_epilogue);
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<std::int32_t>(m_tokens.size()));
        for (const CTemplateToken& token : m_tokens)
            token.Store(ar);
        ar.WriteInt(static_cast<std::int32_t>(m_results.size()));
        for (const CWebResultRef& result : m_results)
            result->Serialize(ar);
    } else {
        // ReadCount receives the cap kMaxSearchTokens and a minimum byte size per token before the
        // vector is reserved.
        const std::int32_t tokenCount =
            ar.ReadCount(kMaxSearchTokens, 4 + CArchive::kChunkHeaderSize);
        CTemplateTokenList tokens;
        tokens.reserve(static_cast<std::size_t>(tokenCount));
        for (std::int32_t i = 0; i < tokenCount; ++i)
            tokens.push_back(CTemplateToken::Load(ar));
        // Tokens and records are read into locals and swapped in, replacing the old ones.
        m_tokens.swap(tokens);
        const std::int32_t resultCount = ar.ReadCount(kMaxResults, CWebResult::kMinRecordBytes);
        std::vector<CWebResultRef> results;
        results.reserve(static_cast<std::size_t>(resultCount));
        for (std::int32_t i = 0; i < resultCount; ++i) {
            auto result = std::make_shared<CWebResult>();
            result->Serialize(ar);
            results.push_back(std::move(result));
        }
        m_results.swap(results);
        m_resultsStamp = NewLineage();
        // For archives older than version 127, the pattern text is rebuilt from the loaded tokens.
        if (version < 127)
            m_pattern = JoinSearchPattern(m_tokens);
    }
    // These flags are always stored, but loaded only from version 141 on; older archives leave the
    // current values. The images flag follows the same rule from version 205.
    if (ar.IsStoring() || version >= 141) {
        ar.Bool(m_matchCase);
        ar.Bool(m_lineBreaks);
    }
    ar.Bool(m_clean);
    if (ar.IsStoring() || version >= 205)
        ar.Bool(m_images);
    ar.EndChunk();
    if (ar.IsLoading()) {
        // Negative values are clamped: maxOccure to 0, and a negative found count to the number of
        // records held.
        if (m_maxOccure < 0)
            m_maxOccure = 0;
        // The count found never exceeds the records the template holds.
        if (m_foundCount < 0 || static_cast<std::size_t>(m_foundCount) > m_results.size())
            m_foundCount = static_cast<std::int32_t>(m_results.size());
    }
}

void CSearchTemplate::WriteXml(std::string& out, int indent) const {
    std::string open = "<search name='" + XML::UrlEncode(m_name) + "'";
    // maxoccure is written only when nonzero; ReadXml defaults it to 0.
    if (m_maxOccure != 0)
        open += " maxoccure='" + std::to_string(m_maxOccure) + "'";
    open += std::string(" case='") + TrueFalse(m_matchCase) + "' linebreak='" +
            TrueFalse(m_lineBreaks) + "' clean='" + TrueFalse(m_clean) + "' images='" +
            TrueFalse(m_images) + "'>";
    AppendIndentedLine(out, indent, open);
    auto text = [&](const char* name, const std::string& value) {
        if (!value.empty())
            AppendIndentedLine(out, indent + 1,
                               std::string("<") + name + "><![CDATA[" + XML::UrlEncode(value) +
                                   "]]></" + name + ">");
    };
    text("prologue", m_prologue);
    // The pattern is joined from the tokens rather than taken from m_pattern. Empty texts write no
    // element.
    text("pattern", JoinSearchPattern(m_tokens));
    text("epilogue", m_epilogue);
    AppendIndentedLine(out, indent, "</search>");
}

bool CSearchTemplate::ReadXml(const XML::Node& element, int version, bool decode) {
    // decode selects URL-decoding of the texts, matching the encoding WriteXml applies.
    auto text = [&](const std::string& value) { return decode ? XML::UrlDecode(value) : value; };
    m_name = text(element.GetAttribute("name"));
    SetMaxOccure(element.GetAttributeInt("maxoccure", 0));
    // The defaults are linebreak on and case, clean and images off.
    SetOptions(element.GetAttributeBool("case", false), element.GetAttributeBool("linebreak", true),
               element.GetAttributeBool("clean", false), element.GetAttributeBool("images", false));
    m_prologue = text(element.FindChildNoCase("prologue")->GetValue());
    m_epilogue = text(element.FindChildNoCase("epilogue")->GetValue());
    int error = SearchPatternOk;
    m_pattern = text(element.FindChildNoCase("pattern")->GetValue());
    m_tokens.clear();
    // A pattern that does not parse is kept as text (the editor shows it); one past the cap
    // would make the tree file unreadable.
    if (!m_pattern.empty() && !ParseSearchPattern(m_pattern, version, m_tokens, error))
        return error != SearchPatternTooLong;
    return true;
}
