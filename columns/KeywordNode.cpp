/*
 * Evaluates a compiled keyword expression. A term asks the matcher whether its word occurs in the
 * text. AND and OR nodes loop down their right spine, evaluating left children until one decides.
 */
#include "columns/KeywordNode.h"

#include "columns/KeywordMatch.h"

bool CKeywordTerm::Evaluate(CKeywordMatchContext ctx) const {
    return ContainsPattern(m_word, ctx);
}

CKeywordBinaryNode::~CKeywordBinaryNode() {
    // Unhook the right spine node by node so each destructor has no spine left to recurse on.
    std::unique_ptr<CKeywordNode> next = std::move(m_right);
    while (auto* binary = dynamic_cast<CKeywordBinaryNode*>(next.get())) {
        std::unique_ptr<CKeywordNode> after = std::move(binary->m_right);
        next = std::move(after);
    }
}

bool CKeywordBinaryNode::Evaluate(CKeywordMatchContext ctx) const {
    const CKeywordBinaryNode* node = this;
    for (;;) {
        bool left = node->m_left->Evaluate(ctx);
        // AND stops on a false left and OR on a true one; the deciding left value becomes the
        // result.
        if (node->m_isAnd ? !left : left)
            return left;
        const CKeywordNode* right = node->m_right.get();
        auto* binary = dynamic_cast<const CKeywordBinaryNode*>(right);
        if (!binary)
            return right->Evaluate(ctx);
        node = binary;
    }
}
