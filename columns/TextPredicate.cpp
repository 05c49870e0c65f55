/*
 * Matches feed items and web records against a keyword expression that SetPattern compiles into
 * m_expr. Each Matches checks the record's state and the column's kind first. It then runs
 * MatchesText on the record's texts with the stored options.
 */
#include "columns/TextPredicate.h"

#include "columns/FeedItem.h"
#include "columns/KeywordMatchContext.h"
#include "columns/TreeEntry.h"
#include "columns/WebResult.h"

// The copy goes through assignment, which compiles a new expression from the pattern instead of
// sharing the other's.
CTextPredicate::CTextPredicate(const CTextPredicate& other) {
    *this = other;
}

CTextPredicate& CTextPredicate::operator=(const CTextPredicate& other) {
    if (this != &other) {
        SetPattern(other.m_pattern);
        SetOptions(other.m_unreadOnly, other.m_matchCase, other.m_wholeWord);
    }
    return *this;
}

void CTextPredicate::SetPattern(const std::string& pattern) {
    m_pattern = pattern;
    m_expr = std::make_unique<CKeywordExpr>(pattern);
}

void CTextPredicate::SetOptions(bool unreadOnly, bool matchCase, bool wholeWord) {
    m_unreadOnly = unreadOnly;
    m_matchCase = matchCase;
    m_wholeWord = wholeWord;
}

bool CTextPredicate::MatchesText(const std::string& text) const {
    // A predicate whose pattern was never set has no expression and matches nothing; empty text
    // never matches.
    if (!m_expr || text.empty())
        return false;
    CKeywordMatchContext ctx;
    ctx.text = text.data();
    ctx.length = text.size();
    ctx.matchCase = m_matchCase;
    ctx.wholeWord = m_wholeWord;
    ctx.skipHtmlTags = true;
    ctx.skipLineBreaks = true;
    return m_expr->Evaluate(ctx);
}

bool CTextPredicate::Matches(const CFeedItem& item, const CTreeEntry& column) const {
    if (item.IsDeleted() || (m_unreadOnly && !item.IsUnread()))
        return false;
    const std::int32_t type = column.GetType();
    // A memories folder holds feed items the user saved: they are searched as where they came
    // from, or a search over the feeds could never find them.
    if (type != ENTRY_RSS_COLUMN && type != ENTRY_PLUGIN_COLUMN && type != ENTRY_MEMORY_FOLDER)
        return false;
    // The content is tested only when the title does not match.
    return MatchesText(item.GetTitle()) || MatchesText(item.GetContent());
}

bool CTextPredicate::Matches(const CWebResult& record, const CTreeEntry& column) const {
    if (record.IsDeleted() || (m_unreadOnly && !record.IsUnread()))
        return false;
    if (column.GetType() != ENTRY_WEB_COLUMN)
        return false;
    // Values are tested in order, and the loop stops at the first match.
    for (const CWebValue& value : record.Values()) {
        if (MatchesText(value.text))
            return true;
    }
    return false;
}
