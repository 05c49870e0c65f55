/*
 * Builds the error message from the 1-based position and the reason, and keeps all three for
 * callers.
 */
#include "foundation/XmlException.h"

namespace XML {

Exception::Exception(int line, int column, const std::string& reason)
    : std::runtime_error("XML error at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + reason),
      m_line(line), m_column(column), m_reason(reason) {}

} // namespace XML
