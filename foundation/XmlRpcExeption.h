#pragma once
// The failure of the XML-RPC codec: a value asked for as a kind it is not, or a call the peer
// answered with a fault (its code and text).
#include <stdexcept>
#include <string>

namespace XMLRPC {

class Exeption : public std::runtime_error {
public:
    explicit Exeption(const std::string& text, int code = 0)
        : std::runtime_error(text), m_code(code), m_text(text) {}

    int GetCode() const { return m_code; }
    const std::string& GetText() const { return m_text; }

private:
    int m_code;
    std::string m_text;
};

} // namespace XMLRPC
