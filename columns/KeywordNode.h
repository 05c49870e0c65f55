#pragma once
// The nodes of a compiled keyword expression. AND and OR group to the right, so a long chain
// of operators is a long right spine: evaluation and destruction walk it in a loop rather than
// by recursion, so a hostile pattern cannot exhaust the stack.
#include "columns/KeywordMatchContext.h"

#include <memory>
#include <string>

class CKeywordNode {
public:
    virtual ~CKeywordNode() = default;
    virtual bool Evaluate(CKeywordMatchContext ctx) const = 0;
};

class CKeywordTerm : public CKeywordNode {
public:
    explicit CKeywordTerm(std::string word) : m_word(std::move(word)) {}
    bool Evaluate(CKeywordMatchContext ctx) const override;
    const std::string& GetWord() const { return m_word; }

private:
    std::string m_word;
};

class CKeywordNotNode : public CKeywordNode {
public:
    explicit CKeywordNotNode(std::unique_ptr<CKeywordNode> child) : m_child(std::move(child)) {}
    bool Evaluate(CKeywordMatchContext ctx) const override { return !m_child->Evaluate(ctx); }

private:
    std::unique_ptr<CKeywordNode> m_child;
};

class CKeywordGroupNode : public CKeywordNode {
public:
    explicit CKeywordGroupNode(std::unique_ptr<CKeywordNode> child) : m_child(std::move(child)) {}
    bool Evaluate(CKeywordMatchContext ctx) const override { return m_child->Evaluate(ctx); }

private:
    std::unique_ptr<CKeywordNode> m_child;
};

// Shared by AND and OR: left, then right only when the left did not decide.
class CKeywordBinaryNode : public CKeywordNode {
public:
    CKeywordBinaryNode(bool isAnd, std::unique_ptr<CKeywordNode> left,
                       std::unique_ptr<CKeywordNode> right)
        : m_isAnd(isAnd), m_left(std::move(left)), m_right(std::move(right)) {}
    ~CKeywordBinaryNode() override;
    bool Evaluate(CKeywordMatchContext ctx) const override;

private:
    bool m_isAnd;
    std::unique_ptr<CKeywordNode> m_left;
    std::unique_ptr<CKeywordNode> m_right;
};

class CKeywordAndNode : public CKeywordBinaryNode {
public:
    CKeywordAndNode(std::unique_ptr<CKeywordNode> left, std::unique_ptr<CKeywordNode> right)
        : CKeywordBinaryNode(true, std::move(left), std::move(right)) {}
};

class CKeywordOrNode : public CKeywordBinaryNode {
public:
    CKeywordOrNode(std::unique_ptr<CKeywordNode> left, std::unique_ptr<CKeywordNode> right)
        : CKeywordBinaryNode(false, std::move(left), std::move(right)) {}
};
