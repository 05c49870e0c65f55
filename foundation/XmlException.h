#pragma once
// The XML reader's failure: where reading stopped (both 1-based) and what was wrong there.
#include <stdexcept>
#include <string>

namespace XML {

class Exception : public std::runtime_error {
public:
    Exception(int line, int column, const std::string& reason);

    int GetLine() const { return m_line; }
    int GetColumn() const { return m_column; }
    // The reason alone, without the position that what() carries.
    const std::string& GetReason() const { return m_reason; }

private:
    int m_line;
    int m_column;
    std::string m_reason;
};

} // namespace XML
