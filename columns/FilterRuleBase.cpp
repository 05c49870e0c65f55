/*
 * Holds a rule's pattern, condition, action, field choice and match options. The pattern is
 * compiled into a keyword expression whenever it is set, copied or loaded. Subclasses test each
 * field with MatchesField and pass the outcome to Decide. Describe and ToXmlLine render the same
 * values through the word tables below.
 */
#include "columns/FilterRuleBase.h"

#include "foundation/Archive.h"
#include "foundation/XmlTextTools.h"

namespace {

// Both word tables follow the order of the Action and Fields enums, so a word's index is its enum
// value: "all" is 3, which is ALL_FIELDS.
const char* const kActionWords[] = {"accept", "decline", "mark_read"};
const char* const kFieldWords[] = {"title", "description", "link", "all", "any"};

template <std::size_t N>
int IndexOf(const char* const (&words)[N], const std::string& text, int fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i])
            return static_cast<int>(i);
    }
    return fallback;
}

// An index outside the table falls back to the first word, so an action of 7 writes as "accept".
template <std::size_t N> const char* WordOf(const char* const (&words)[N], int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : words[0];
}

} // namespace

CFilterRuleBase::CFilterRuleBase() : m_expr(std::make_unique<CKeywordExpr>(std::string())) {}

CFilterRuleBase::CFilterRuleBase(const std::string& pattern, const std::string& condition,
                                 const std::string& action, const std::string& fields)
    : m_condition(condition == "yes" ? CONTAINS : NOT_CONTAINS),
      m_action(IndexOf(kActionWords, action, ACCEPT)),
      m_fields(IndexOf(kFieldWords, fields, ANY_FIELD)) {
    // m_expr stays null after the initializers, so this call is what first compiles the pattern.
    SetPattern(pattern);
}

// The expression is recompiled from the pattern rather than shared, so each copy owns its own
// tree; an expression put in through SetExpr is not carried over.
CFilterRuleBase::CFilterRuleBase(const CFilterRuleBase& o)
    : m_pattern(o.m_pattern), m_condition(o.m_condition), m_action(o.m_action),
      m_fields(o.m_fields), m_matchCase(o.m_matchCase), m_wholeWord(o.m_wholeWord),
      m_skipHtmlTags(o.m_skipHtmlTags), m_skipLineBreaks(o.m_skipLineBreaks),
      m_expr(std::make_unique<CKeywordExpr>(o.m_pattern)) {}

CFilterRuleBase& CFilterRuleBase::operator=(const CFilterRuleBase& o) {
    if (this != &o) {
        m_pattern = o.m_pattern;
        m_condition = o.m_condition;
        m_action = o.m_action;
        m_fields = o.m_fields;
        SetOptions(o.m_matchCase, o.m_wholeWord, o.m_skipHtmlTags, o.m_skipLineBreaks);
        m_expr = std::make_unique<CKeywordExpr>(o.m_pattern);
    }
    return *this;
}

void CFilterRuleBase::SetPattern(const std::string& pattern) {
    m_pattern = pattern;
    m_expr = std::make_unique<CKeywordExpr>(pattern);
}

void CFilterRuleBase::SetOptions(bool matchCase, bool wholeWord, bool skipHtmlTags,
                                 bool skipLineBreaks) {
    m_matchCase = matchCase;
    m_wholeWord = wholeWord;
    m_skipHtmlTags = skipHtmlTags;
    m_skipLineBreaks = skipLineBreaks;
}

void CFilterRuleBase::Serialize(CArchive& ar) {
    ar.BeginChunk();
    ar.String(m_pattern);
    ar.Int(m_condition);
    ar.Int(m_action);
    ar.Int(m_fields);
    // Saving always writes the four options. Loading reads them only from archives newer than
    // version 202; older archives leave the current option values in place.
    if (ar.IsStoring() || GetArchiveVersion() > 202) {
        ar.Bool(m_matchCase);
        ar.Bool(m_wholeWord);
        ar.Bool(m_skipHtmlTags);
        ar.Bool(m_skipLineBreaks);
    }
    ar.EndChunk();
    // The loaded pattern must be compiled again, or m_expr would still hold the expression of the
    // pattern from before.
    if (ar.IsLoading())
        SetPattern(m_pattern);
}

bool CFilterRuleBase::SameValues(const CFilterRuleBase& o) const {
    return m_pattern == o.m_pattern && m_condition == o.m_condition && m_action == o.m_action &&
           m_fields == o.m_fields && m_matchCase == o.m_matchCase && m_wholeWord == o.m_wholeWord &&
           m_skipHtmlTags == o.m_skipHtmlTags && m_skipLineBreaks == o.m_skipLineBreaks;
}

bool CFilterRuleBase::MatchesField(const std::string& text) const {
    // An empty field counts as a match only under does-not-contain, and the expression is never
    // run for it.
    if (text.empty())
        return m_condition == NOT_CONTAINS;
    CKeywordMatchContext ctx;
    ctx.text = text.data();
    ctx.length = text.size();
    ctx.matchCase = m_matchCase;
    ctx.wholeWord = m_wholeWord;
    ctx.skipHtmlTags = m_skipHtmlTags;
    ctx.skipLineBreaks = m_skipLineBreaks;
    bool found = m_expr->Evaluate(ctx);
    return m_condition == CONTAINS ? found : !found;
}

// When unmatched, only an accept rule drops the item; when matched, only a decline rule does. Only
// a matching mark-read rule sets markRead, for example returning true with markRead true.
bool CFilterRuleBase::Decide(bool matched, bool& markRead) const {
    markRead = false;
    if (!matched)
        return m_action != ACCEPT;
    markRead = m_action == MARK_READ;
    return m_action != DECLINE;
}

std::string CFilterRuleBase::Describe(const std::string& fieldPhrase) const {
    static const char* const actions[] = {"accept item", "decline item", "mark item as read"};
    std::string text = "If " + fieldPhrase;
    text += m_condition == CONTAINS ? "contains " : "dosn't contains ";
    text += "\"" + m_pattern + "\" then ";
    text += WordOf(actions, m_action);
    // The options appear in brackets only when one of these three is on, giving for example "If
    // any field contains "x" then accept item(match case, skip html tags)".
    if (m_matchCase || m_wholeWord || m_skipHtmlTags) {
        std::string options;
        auto add = [&options](const char* name) {
            if (!options.empty())
                options += ", ";
            options += name;
        };
        if (m_matchCase)
            add("match case");
        if (m_wholeWord)
            add("match whole word");
        if (m_skipHtmlTags)
            add("skip html tags");
        text += "(" + options + ")";
    }
    return text;
}

std::string CFilterRuleBase::ToXmlLine() const {
    // Condition, fields and action are written as the words the four-string constructor reads.
    return std::string("<filter condition='") + (m_condition == CONTAINS ? "yes" : "no") +
           "' fields='" + WordOf(kFieldWords, m_fields) + "' action='" +
           WordOf(kActionWords, m_action) + "' pattern='" + XML::UrlEncode(m_pattern) + "'/>";
}
