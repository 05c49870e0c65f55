#pragma once
// Splits a text at any of a set of separator characters; runs of separators give no empty
// tokens.
#include <cstddef>
#include <string>
#include <vector>

class Tokenizer {
public:
    Tokenizer(const std::string& text, const std::string& separators);
    // A copy of token `index`; false for an index outside the list.
    bool GetToken(std::size_t index, std::string& out) const;
    std::size_t Count() const { return m_tokens.size(); }

private:
    std::vector<std::string> m_tokens;
};
