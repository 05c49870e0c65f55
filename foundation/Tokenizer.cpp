/*
 * The constructor splits the text once into owned copies, and GetToken only reads them.
 */
#include "foundation/Tokenizer.h"

Tokenizer::Tokenizer(const std::string& text, const std::string& separators) {
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        // With "a,,b," and separator ",", the tokens are "a" and "b". Empty separators give the
        // whole text as one token.
        std::string::size_type start = text.find_first_not_of(separators, pos);
        if (start == std::string::npos)
            break;
        std::string::size_type end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        m_tokens.push_back(text.substr(start, end - start));
        pos = end;
    }
}

bool Tokenizer::GetToken(std::size_t index, std::string& out) const {
    if (index >= m_tokens.size())
        return false;
    out = m_tokens[index];
    return true;
}
