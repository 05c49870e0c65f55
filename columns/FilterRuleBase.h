#pragma once
// One filter rule: a keyword expression tested against one field or all fields of an item,
// and what to do with the item: keep it, drop it, or keep it and mark it read.
// The expression is compiled whenever the pattern is set, so applying a rule (on any thread)
// only reads it.
#include "columns/KeywordExpr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;

class CFilterRuleBase {
public:
    enum Condition { CONTAINS = 0, NOT_CONTAINS = 1 };
    enum Action { ACCEPT = 0, DECLINE = 1, MARK_READ = 2 };
    enum Fields { TITLE = 0, DESCRIPTION = 1, LINK = 2, ALL_FIELDS = 3, ANY_FIELD = 4 };

    CFilterRuleBase();
    // The column-file form: condition "yes" (else "no"), action "accept"/"decline"/
    // "mark_read", fields "title"/"description"/"link"/"all"/"any". Unknown words give
    // accept and any field.
    CFilterRuleBase(const std::string& pattern, const std::string& condition,
                    const std::string& action, const std::string& fields);
    CFilterRuleBase(const CFilterRuleBase& other);
    CFilterRuleBase& operator=(const CFilterRuleBase& other);
    CFilterRuleBase(CFilterRuleBase&&) = default;
    CFilterRuleBase& operator=(CFilterRuleBase&&) = default;
    virtual ~CFilterRuleBase() = default;

    virtual std::string ToString() const = 0;
    virtual void GetFieldNames(std::vector<std::string>& out) const = 0;

    const std::string& GetPattern() const { return m_pattern; }
    void SetPattern(const std::string& pattern);
    int GetCondition() const { return m_condition; }
    void SetCondition(int condition) { m_condition = condition; }
    int GetAction() const { return m_action; }
    void SetAction(int action) { m_action = action; }
    int GetFields() const { return m_fields; }
    void SetFields(int fields) { m_fields = fields; }
    bool GetMatchCase() const { return m_matchCase; }
    bool GetWholeWord() const { return m_wholeWord; }
    bool GetSkipHtmlTags() const { return m_skipHtmlTags; }
    bool GetSkipLineBreaks() const { return m_skipLineBreaks; }
    void SetOptions(bool matchCase, bool wholeWord, bool skipHtmlTags, bool skipLineBreaks);
    const CKeywordExpr* GetExpr() const { return m_expr.get(); }
    void SetExpr(std::unique_ptr<CKeywordExpr> expr) { m_expr = std::move(expr); }

    // One chunk: pattern, condition, action, fields, then the four options (from version 203).
    void Serialize(CArchive& ar);
    // The filter line of the column file, without indentation or line break.
    std::string ToXmlLine() const;

    bool SameValues(const CFilterRuleBase& o) const;

protected:
    // The single-field test: an empty field matches exactly under "does not contain".
    bool MatchesField(const std::string& text) const;
    // Keeps or drops an item by whether it matched; a matching mark-read rule asks the caller
    // (through markRead) to clear the unread flag.
    bool Decide(bool matched, bool& markRead) const;
    // "If <field phrase>contains "<pattern>" then <action>(<options>)".
    std::string Describe(const std::string& fieldPhrase) const;

private:
    std::string m_pattern;
    int m_condition = CONTAINS;
    int m_action = ACCEPT;
    int m_fields = ANY_FIELD;
    bool m_matchCase = false;
    bool m_wholeWord = false;
    bool m_skipHtmlTags = true;
    bool m_skipLineBreaks = true;
    std::unique_ptr<CKeywordExpr> m_expr;
};
