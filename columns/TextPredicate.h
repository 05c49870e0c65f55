#pragma once
// What an aggregate column or a search over the feeds matches: a keyword expression (compiled
// whenever the pattern is set) tested on an item's title and content, with the match-case and
// whole-word options, optionally only on unread items; a web record is tested on its values.
#include "columns/KeywordExpr.h"

#include <memory>
#include <string>

class CFeedItem;
class CTreeEntry;
class CWebResult;

class CTextPredicate {
public:
    CTextPredicate() = default;
    CTextPredicate(const CTextPredicate& other);
    CTextPredicate& operator=(const CTextPredicate& other);

    void SetPattern(const std::string& pattern);
    const std::string& GetPattern() const { return m_pattern; }
    bool GetUnreadOnly() const { return m_unreadOnly; }
    bool GetMatchCase() const { return m_matchCase; }
    bool GetWholeWord() const { return m_wholeWord; }
    void SetOptions(bool unreadOnly, bool matchCase, bool wholeWord);

    // False for a deleted item, for a read one when only unread items count, and for entries
    // other than RSS and plug-in columns and memories folders. Otherwise the expression on the
    // title (when there is one) and, when that fails, on the content; tags and line breaks are
    // stepped over.
    bool Matches(const CFeedItem& item, const CTreeEntry& column) const;
    // A web column's record: the same state rules, then the expression on each field value in
    // order, true at the first that matches. False for columns other than web columns.
    bool Matches(const CWebResult& record, const CTreeEntry& column) const;
    bool MatchesText(const std::string& text) const;

private:
    std::string m_pattern;
    std::unique_ptr<CKeywordExpr> m_expr;
    bool m_unreadOnly = false;
    bool m_matchCase = false;
    bool m_wholeWord = false;
};
