#pragma once
// A compiled keyword expression: words and phrases joined by & (or +), | and !, with
// parentheses; " AND ", " OR ", " and ", " or " are accepted as operator words. All operators
// have the same precedence and group to the right.
#include "columns/KeywordNode.h"

#include <memory>
#include <string>

class CKeywordExpr {
public:
    explicit CKeywordExpr(const std::string& text);

    static std::unique_ptr<CKeywordNode> Parse(const std::string& text);

    bool Evaluate(const CKeywordMatchContext& ctx) const { return m_root->Evaluate(ctx); }
    // The text after the operator words were replaced.
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
    std::unique_ptr<CKeywordNode> m_root;
};
